/*
 * Animates the stars of dialog windows and binds their template fields. In a rating window Start
 * swaps the authored stars for the icons of its buttons, and ShowStars then works on those.
 * ShowStars and ShowStarsWin build sequences targeted at the window, in which each star fades and
 * scales at once and the stars follow one another.
 */
#include "gui/GUI_Window_Dialog.h"

#include <algorithm>
#include <array>

#include "core/DataGameDefines.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNew.h"
#include "gui/GUIIconStateThree.h"
#include "gui/GuiSupport.h"

using engine::Ease;

// Without a window type the configuration is not even asked for.
void GUI_Window_Dialog::Start() {
  DataGameDefines* d = typeWindow ? gui::Data() : nullptr;
  if (!d || typeWindow != d->typesWindows.WINDOW_RATE) return;
  // Holds the addresses of the members, so the loop can replace the pointers themselves.
  std::array<engine::UIImage**, 5> stars{&star1, &star2, &star3, &star4, &star5};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // A rating window with fewer buttons or icons keeps the authored stars.
    if (i >= buttons.size() || !buttons[i] || buttons[i]->listGUIIconStateThree.empty()) continue;
    if (GUIIconStateThree* icon = buttons[i]->listGUIIconStateThree[0]) *stars[i] = icon->imageOn;
  }
}

void GUI_Window_Dialog::ShowStars(int count) {
  const std::array<engine::UIImage*, 5> stars{star1, star2, star3, star4, star5};
  if (count <= 0) {
    // Tweens are stopped first, or a running fade would raise the opacity again.
    for (engine::UIImage* s : stars) {
      gui::StopTweens(s);
      gui::SetAlpha(s, 0.0f);
    }
    return;
  }
  auto seq = engine::NewSequence();
  // Stars rise in turn: with the default 0.1 s, a count of 3 takes 0.3 s. A count above 5 is cut
  // to 5.
  for (int i = 0; i < std::min(count, 5); ++i) {
    seq->Append(gui::Fade(stars[i], 1.0f, interval_animation_star, Ease::OutBack))
        .Join(gui::ScaleOf(stars[i], 1.0f, interval_animation_star, Ease::OutBack));
  }
  seq->SetTarget(this);
}

void GUI_Window_Dialog::ShowStarsWin(int count, int delta) {
  const std::array<engine::UIImage*, 3> stars{star1_win, star2_win, star3_win};
  // With count 3 and delta 1, old is 2: stars 1 and 2 are set at once.
  const int old = count - delta;
  for (int i = 0; i < std::min(old, 3); ++i) {
    if (!stars[i]) continue;
    gui::SetAlpha(stars[i], 1.0f);
    stars[i]->node()->SetLocalScale(engine::Vec3(1.0f));
  }
  auto seq = engine::NewSequence();
  seq->AppendInterval(0.7f);
  for (int i = 1; i <= 3; ++i) {
    // Only indices above old and up to count pass; in the same example that is star 3 alone. A
    // delta of 0 leaves just the pause.
    if (i > count || i <= old) continue;
    seq->Append(gui::Fade(stars[i - 1], 1.0f, interval_animation_star, Ease::OutBack))
        .Join(gui::ScaleOf(stars[i - 1], 1.0f, interval_animation_star, Ease::OutBack));
  }
  seq->SetTarget(this);
}

void GUI_Window_Dialog::ReadFields(engine::FieldReader& f) {
  ReadWindowFields(f);
  interval_animation_star = f.Float("interval_animation_star", interval_animation_star);
  star1 = f.ComponentRef<engine::UIImage>("star1");
  star2 = f.ComponentRef<engine::UIImage>("star2");
  star3 = f.ComponentRef<engine::UIImage>("star3");
  star4 = f.ComponentRef<engine::UIImage>("star4");
  star5 = f.ComponentRef<engine::UIImage>("star5");
  valueCrystal = f.ComponentRef<engine::Text>("valueCrystal");
  valueCoin = f.ComponentRef<engine::Text>("valueCoin");
  blockSTARS = f.NodeRef("blockSTARS");
  blockCOIN = f.NodeRef("blockCOIN");
  blockCRYSTAL = f.NodeRef("blockCRYSTAL");
  star1_win = f.ComponentRef<engine::UIImage>("star1_win");
  star2_win = f.ComponentRef<engine::UIImage>("star2_win");
  star3_win = f.ComponentRef<engine::UIImage>("star3_win");
}
