#pragma once
// Test helpers for the level and style menus: level states and stars of a style set
// at will, a progress picture per level in the resource loader, and a level menu built
// and run until its buttons are made.
#include <map>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "content/ObjectLoader.h"
#include "core/ValuesIndication.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GUIIconStateThree.h"
#include "gui/levels/ButtonSelectLevel.h"
#include "gui/levels/MenuLevels.h"

namespace levels_test {

// The look of one level button, read back from its parts.
struct Look {
  bool lock = false;
  bool starRow = false;
  bool coinBox = false;
  bool crystalBox = false;
  bool bossCaption = false;
  bool shade = false;
  bool frameOn = false;
  bool frameOff = false;
  std::string coinText;
  std::string crystalText;
  std::vector<bool> starsOn;   // star1..3 earned marks
  std::vector<bool> starsOff;  // star1..3 empty marks
};

inline bool Drawn(const engine::Graphic* g) { return g && g->enabled(); }
inline bool Shown(const engine::Node* n) { return n && n->activeSelf(); }

inline Look LookOf(const ButtonSelectLevel* b) {
  Look l;
  l.lock = Drawn(b->imageLock);
  l.starRow = Shown(b->countItemsStar);
  l.coinBox = Shown(b->boxPrice);
  l.crystalBox = Shown(b->boxPriceCrystal);
  l.bossCaption = Shown(b->textBoss);
  if (!b->listGUIIconStateThree.empty()) {
    const GUIIconStateThree* icon = b->listGUIIconStateThree.front();
    l.shade = Drawn(icon->backBlackHalf);
    l.frameOn = Drawn(icon->frame_on);
    l.frameOff = Drawn(icon->frame_off);
  }
  l.coinText = b->boxPriceTextPrice ? b->boxPriceTextPrice->text : "";
  l.crystalText = b->boxPriceTextPriceCrystal ? b->boxPriceTextPriceCrystal->text : "";
  l.starsOn = {Drawn(b->star1_on), Drawn(b->star2_on), Drawn(b->star3_on)};
  l.starsOff = {Drawn(b->star1_off), Drawn(b->star2_off), Drawn(b->star3_off)};
  return l;
}

class LevelsTest : public gui_test::GuiTest {
 protected:
  ValuesIndication* States(const std::string& style) {
    const TypesIndication& t = ind();
    if (style == "steam") return Value(t.INDICATION_LEVELS_STATES_STEAM);
    if (style == "neon") return Value(t.INDICATION_LEVELS_STATES_NEON);
    return Value(t.INDICATION_LEVELS_STATES_WOOD);
  }
  ValuesIndication* Stars(const std::string& style) {
    const TypesIndication& t = ind();
    if (style == "steam") return Value(t.INDICATION_LEVELS_STATES_STEAM_STAR);
    if (style == "neon") return Value(t.INDICATION_LEVELS_STATES_NEON_STAR);
    return Value(t.INDICATION_LEVELS_STATES_WOOD_STAR);
  }
  // Sets all 21 states (level 1 first, the boss last) and stars of a style.
  void SetLevels(const std::string& style, const std::vector<std::string>& states, const std::vector<int>& stars = {}) {
    ASSERT_EQ(states.size(), 21u);
    for (int i = 0; i < 21; ++i) {
      States(style)->SetValue(states[i], i);
      Stars(style)->SetValue(i < static_cast<int>(stars.size()) ? stars[i] : 0, i);
    }
  }
  // A distinct picture for every level of the style in the resource loader.
  void PutPictures(const std::string& style) {
    ObjectLoader* loader = ObjectLoader::Q();
    for (int i = 0; i < 21; ++i) {
      auto s = std::make_shared<engine::Sprite>();
      s->name = ObjectLoader::Key(style, ObjectLoader::LevelNameOfEntry(i));
      pictures_[s->name] = s;
      loader->spritesLevelProgress[s->name] = s;
    }
  }
  std::shared_ptr<engine::Sprite> Picture(const std::string& key) { return pictures_[key]; }

  // The level menu of the style, run until its build has ended.
  MenuLevels* BuildMenu(const std::string& style) {
    model().current_style(style);
    engine::Node* n = Build("GUI/GUI_MenuLevels");
    MenuLevels* menu = n ? n->GetComponent<MenuLevels>() : nullptr;
    if (!menu) return nullptr;
    for (int i = 0; i < 40 && !menu->isBuilt(); ++i) Frame();
    Frame();  // the pictures come one frame after their buttons
    return menu;
  }
  static std::vector<std::string> Names(const MenuLevels* menu) {
    std::vector<std::string> out;
    for (const ButtonSelectLevel* b : menu->listButtonSelectLevels) out.push_back(b->Name);
    return out;
  }
  static ButtonSelectLevel* ButtonNamed(const MenuLevels* menu, const std::string& name) {
    for (ButtonSelectLevel* b : menu->listButtonSelectLevels)
      if (b->Name == name) return b;
    return nullptr;
  }
  // Every level "close", the first open.
  static std::vector<std::string> FirstOpen() {
    std::vector<std::string> s(21, "close");
    s[0] = "open";
    return s;
  }

 private:
  std::map<std::string, std::shared_ptr<engine::Sprite>> pictures_;
};

}  // namespace levels_test
