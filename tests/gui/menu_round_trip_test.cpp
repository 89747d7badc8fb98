// From the menu into a level and back: a won level's button shows the table as the
// player painted it and the stars the round earned.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "content/ObjectLoader.h"
#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneLeftovers.h"
#include "engine/ui/UIImage.h"
#include "gui/levels/ButtonSelectLevel.h"
#include "gui/levels/MenuLevels.h"
#include "input/InputControl.h"
#include "support/SoftwareTarget.h"
#include "table/Level.h"

namespace {

class MenuRoundTripTest : public gui_test::MenuSceneTest {
 protected:
  void TearDown() override {
    target_.reset();
    MenuSceneTest::TearDown();
  }
  // A small software target, so that the won table can be photographed.
  void UseRenderer() {
    target_ = std::make_unique<test_support::SoftwareTarget>(world());
    ASSERT_TRUE(target_->renderer());
    leftovers_ = &world().Service<engine::SceneLeftovers>();  // as the game has it
  }
  GameManager* WaitForRound(GameManager* old = nullptr, int limit = 600) {
    engine::Ref<GameManager> oldRef(old);
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      GameManager* gm = FindGameManager(world());
      if (gm && gm != oldRef.Get() && gm->level.Get() &&
          (screen() == screens().SCREEN_GAMEPLAY || screen() == screens().SCREEN_GAMEMENU))
        return gm;
    }
    GameManager* gm = FindGameManager(world());
    ADD_FAILURE() << "no round started: manager " << (gm ? "yes" : "no") << ", table "
                  << (gm && gm->level.Get() ? "yes" : "no") << ", screen "
                  << (screen() ? screen()->_text : std::string("none"));
    return nullptr;
  }
  // A press in the game scene, as its GUI passes one on.
  void PressInRound(GameManager* gm, TypeButton* kind) {
    engine::Node* n = engine::Node::Create("press");
    auto* b = n->AddComponent<ButtonCustomNew>();
    b->typeButton = kind;
    gm->inputControl->ClickButton(b);
    n->Destroy();
  }
  // Runs frames until a level menu has made all its buttons and drawn their pictures.
  void WaitForLevelButtons(int limit = 900) {
    for (int i = 0; i < limit; ++i) {
      GUIMenu* m = menu();
      if (m && m->isInitDone() && !m->isBlockButtons && m->menuLevels && m->menuLevels->isBuilt()) {
        Frames(2);
        return;
      }
      Frames(1);
    }
    ADD_FAILURE() << "the level menu was not built";
  }
  ButtonSelectLevel* LevelButton(const std::string& name) { return dynamic_cast<ButtonSelectLevel*>(Button(name)); }
  static bool Drawn(engine::UIImage* image) { return image && image->enabled() && image->node()->activeInHierarchy(); }

  std::unique_ptr<test_support::SoftwareTarget> target_;
  engine::SceneLeftovers* leftovers_ = nullptr;
};

TEST_F(MenuRoundTripTest, WonLevelShowsItsPaintedTableAndStarsBackInTheMenu) {
  UseRenderer();
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  WaitForLevelButtons();
  ButtonSelectLevel* first = LevelButton("1");
  ASSERT_TRUE(first) << "the level menu built its buttons";
  ASSERT_TRUE(first->Image);
  const std::shared_ptr<engine::Sprite> basePicture = first->Image->sprite;
  ASSERT_TRUE(basePicture) << "a fresh install shows the shipped table picture";
  EXPECT_FALSE(Drawn(first->star1_on));

  first->EventClick();
  ASSERT_TRUE(menu()->isLoadingGame()) << "the press starts the level";
  GameManager* round = WaitForRound();
  ASSERT_TRUE(round);
  EXPECT_EQ(model().current_level(), "1");
  round->inputControl->EventJoystick({0, 1}, 0.8f);  // the first launch
  Frames(10);
  round->level->eventGameOver.Invoke(true);  // every cell burst
  ASSERT_EQ(screen(), screens().SCREEN_WINDOW_WIN);
  const int stars = Value(data().typesIndication.INDICATION_LEVELS_STATES_WOOD_STAR)->GetInt(0);
  ASSERT_GE(stars, 1);
  Frames(150);  // the win window is up
  EXPECT_GE(leftovers_->sweeps(), 1);
  EXPECT_FALSE(basePicture->texture->hasGpuCopy()) << "the game scene let the menu's pictures go";

  PressInRound(round, buttons().BUTTON_NEXT);
  GameManager* next = WaitForRound(round);
  ASSERT_TRUE(next);
  EXPECT_EQ(model().current_level(), "2");
  EXPECT_TRUE(std::filesystem::exists(ObjectLoader::PathSaveProgress("wood", "1")));

  PressInRound(next, buttons().BUTTON_BACK);
  WaitForLevelButtons();
  ASSERT_TRUE(menu() && menu()->isInitDone()) << "back in the menu";
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_LEVELS) << "the return path opens the style's level menu";
  ButtonSelectLevel* again = LevelButton("1");
  ASSERT_TRUE(again);
  ASSERT_TRUE(again->Image);
  EXPECT_TRUE(again->Image->sprite);
  EXPECT_NE(again->Image->sprite, basePicture) << "the painted table replaces the shipped one";
  EXPECT_EQ(again->Image->sprite, ObjectLoader::Q()->GetSpriteLeveProgress("wood_1"));
  // The picture shown is the one saved for the win, kept as its bytes while the game ran.
  const auto saved = engine::files::ReadBytes(ObjectLoader::PathSaveProgress("wood", "1"));
  ASSERT_TRUE(saved);
  const auto decoded = engine::DecodeImage(*saved);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(again->Image->sprite->texture->hasGpuCopy()) << "drawn by the menu";
  EXPECT_EQ(again->Image->sprite->texture->pixels(), decoded->rgba);
  engine::UIImage* on[] = {again->star1_on, again->star2_on, again->star3_on};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Drawn(on[k]), k < stars) << "star " << k + 1 << " of " << stars;
  ButtonSelectLevel* second = LevelButton("2");
  ASSERT_TRUE(second);
  EXPECT_FALSE(Drawn(second->imageLock)) << "the win opened the next level";
}

}  // namespace
