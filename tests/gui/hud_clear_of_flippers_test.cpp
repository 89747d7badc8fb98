// Nothing of the heads-up display, the top bar or the banner covers the flippers or the
// outlanes beside them, on phones of 9 : 16 and 9 : 19.5 and on a 3 : 4 tablet, before
// the launch and while the ball is in play, on every built table: the flipper blades
// (through their whole swing) and the outlanes are projected to the screen through the
// table's camera and every graphic drawn on the GUI canvases is checked against them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "gui/ManagerGUI.h"
#include "gui/PortraitColumn.h"
#include "input/InputControl.h"
#include "services/AdMob.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAdsView.h"
#include "table/Level.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"

namespace {

using gui_test::MenuSceneTest;

struct Box {
  float x0, y0, x1, y1;  // screen pixels, y down
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

// The screen shapes of phones and a tablet.
struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"9:16", 1080, 1920}, {"9:19.5", 886, 1920}, {"3:4", 1440, 1920}};

class HudClearTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // The desktop ad network with a filled banner, as the game shows it.
    ads::LocalAdsSettings s;
    s.mode = ads::LocalAdsMode::Fill;
    s.loadDelay = 0;
    net_ = std::make_shared<ads::LocalAdNetwork>(s);
    view_ = world().CreateWith<LocalAdsView>("LocalAds");
    view_->network = net_;
    world().DontDestroyOnLoad(view_->node());
    ad_ = world().CreateWith<AdMob>("AdMob");
    ad_->SetSdks(net_, net_, net_);
    world().DontDestroyOnLoad(ad_->node());
  }

  // A graphic's effective opacity: its colour and every group above it.
  static float Opacity(engine::Graphic* g) {
    float a = g->color.a;
    for (engine::Node* n = g->node(); n && a > 0; n = n->parent()) {
      auto* group = n->GetComponent<engine::CanvasGroup>();
      if (!group) continue;
      a *= group->alpha;
      if (group->ignoreParentGroups) break;
    }
    return a;
  }
  static bool Under(engine::Node* n, engine::Node* root) {
    for (; n; n = n->parent())
      if (n == root) return true;
    return false;
  }
  static Box ScreenBox(const engine::RectTransform* r) {
    const auto c = r->ScreenCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
      b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
  }

  // What must stay clear: each flipper blade over its swing (its rest box and the same
  // box mirrored about the hinge), and on each side the outlane from the table's edge
  // to the outermost hinge, from the lowest blade up to a ball's height above the swing.
  std::vector<std::pair<std::string, Box>> Keepouts(int w, int h) {
    std::vector<std::pair<std::string, Box>> out;
    engine::Camera* cam = engine::Camera::Main(world());
    Level* level = FindGameManager(world()) ? FindGameManager(world())->level.Get() : nullptr;
    FlipperZone* zone = level ? level->flipperZone.Get() : nullptr;
    if (!cam || !zone) return out;
    cam->ApplyFit(static_cast<float>(w) / static_cast<float>(h));  // as drawing does
    auto toScreen = [&](engine::Vec2 a, engine::Vec2 b) {
      const engine::Vec2 p = cam->WorldToScreen({a.x, a.y, 0}, w, h), q = cam->WorldToScreen({b.x, b.y, 0}, w, h);
      return Box{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    };
    const engine::WorldRect table = cam->fitRect.value_or(engine::WorldRect{{0, 0}, {10.8f, 19.2f}});
    for (bool left : {true, false}) {
      // The outlane lies beside the lowest flipper of the side (upper flippers have none).
      float low = 1e9f, high = -1e9f, hingeX = 0, lowestHinge = 1e9f;
      const auto& list = left ? zone->listLeftFlipper : zone->listRightFlipper;
      for (const auto& ref : list) {
        Flipper* f = ref.Get();
        engine::SpriteRenderer* blade = f ? f->spriteRendererBase.Get() : nullptr;
        engine::Vec2 mn, mx;
        if (!blade || !blade->WorldBounds(mn, mx)) continue;
        const engine::Vec3 hinge = f->nodePivoteRotate ? f->nodePivoteRotate->position() : f->node()->position();
        const float up = hinge.y + (hinge.y - mn.y);  // the lowest point mirrored above the hinge
        out.push_back({std::string(left ? "left" : "right") + " blade", toScreen(mn, {mx.x, std::max(mx.y, up)})});
        if (hinge.y < lowestHinge) {
          lowestHinge = hinge.y;
          low = mn.y;
          high = up;
          hingeX = hinge.x;
        }
      }
      if (low > high) continue;
      const float edge = left ? table.center.x - table.size.x * 0.5f : table.center.x + table.size.x * 0.5f;
      constexpr float kBall = 0.5f;
      out.push_back({std::string(left ? "left" : "right") + " outlane",
                     toScreen({std::min(edge, hingeX), low}, {std::max(edge, hingeX), high + kBall})});
    }
    return out;
  }

  // Every graphic drawn on the game's GUI canvases and the banner, with a name.
  std::vector<std::pair<std::string, Box>> Drawn() {
    std::vector<std::pair<std::string, Box>> out;
    std::vector<engine::Node*> roots;
    if (ManagerGUI* g = world().FindFirst<ManagerGUI>()) roots.push_back(g->node());
    if (view_ && view_->banner() && view_->banner()->activeInHierarchy()) roots.push_back(view_->banner());
    for (engine::Graphic* g : world().FindAll<engine::Graphic>()) {
      if (!g->node()->activeInHierarchy() || Opacity(g) < 0.05f) continue;
      bool mine = false;
      for (engine::Node* r : roots) mine = mine || Under(g->node(), r);
      if (!mine || !g->rectTransform()) continue;
      out.push_back({g->node()->name(), ScreenBox(g->rectTransform())});
    }
    return out;
  }

  void CheckClear(const std::string& what, int w, int h) {
    SCOPED_TRACE(what);
    const auto keep = Keepouts(w, h);
    ASSERT_GE(keep.size(), 4u) << "both flippers and both outlanes are found";
    const auto drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    for (const auto& [kname, k] : keep)
      for (const auto& [dname, d] : drawn)
        EXPECT_FALSE(d.Overlaps(k)) << dname << " " << d << " covers the " << kname << " " << k;
  }

  std::shared_ptr<ads::LocalAdNetwork> net_;
  LocalAdsView* view_ = nullptr;
  AdMob* ad_ = nullptr;
};

TEST_F(HudClearTest, NothingCoversTheFlippersOrTheOutlanesAtPhoneAndTabletShapes) {
  const std::vector<std::pair<std::string, std::string>> tables{
      {"wood", "1"}, {"wood", "6"}, {"steam", "1"}, {"steam", "6"}, {"neon", "1"}, {"neon", "6"}, {"wood", "boss"}};
  bool bannerSeen = false;
  for (const Shape& shape : kShapes) {
    engine::Screen::Of(world()).SetSize(shape.width, shape.height);
    for (const auto& [style, level] : tables) {
      const std::string what = std::string(shape.name) + " " + style + " " + level;
      model().current_style(style);
      model().current_level(level);
      ASSERT_TRUE(scenes().LoadScene("GAME_SCENE")) << what;
      Frames(40);
      GameManager* gm = FindGameManager(world());
      ASSERT_TRUE(gm && gm->inputControl) << what;
      bannerSeen = bannerSeen || (view_->banner() && view_->banner()->activeInHierarchy());
      CheckClear(what + ", before the launch", shape.width, shape.height);
      gm->inputControl->EventJoystick({0, 1}, 0.8f);
      Frames(40);
      CheckClear(what + ", ball in play", shape.width, shape.height);
    }
  }
  EXPECT_TRUE(bannerSeen) << "the banner was on screen for the checks";
}

// The column the interface keeps: the whole of a narrow parent, 9 : 16 of a wide one,
// and fitted a 9 : 16 box in either.
TEST(PortraitColumnTest, WidthAndFitFollowTheParentsShape) {
  struct Case {
    float w, h, width, match;
  };
  for (const Case& c : {Case{1080, 1920, 1080, 0}, Case{886, 1920, 886, 0}, Case{1920, 1080, 607.5f, 1},
                        Case{1440, 1920, 1080, 1}, Case{0, 1920, 0, 0}}) {
    EXPECT_FLOAT_EQ(PortraitColumn::ColumnWidth(c.w, c.h), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(PortraitColumn::FitMatch(c.w, c.h), c.match) << c.w << "x" << c.h;
  }
}

}  // namespace
