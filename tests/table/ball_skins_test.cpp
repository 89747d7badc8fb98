// Every ball of the shop as the game ships it: its picture (shop, score line, table sprite)
// and its material load, its table template draws that picture, and its shaded view on
// the table wears a skin that looks like that picture.
#include <cmath>
#include <string>
#include <vector>

#include "BallFlipperFixture.h"
#include "core/ValuesIndication.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"
#include "table/ball/BallMaterial.h"

#include <nlohmann/json.hpp>

using namespace ball_flipper_test;

namespace {

// A coarse look of a front view: the average colour (straight RGB, weighted by alpha) of
// each cell of a kGrid x kGrid grid over the middle of the disc. The disc is centred and
// radiusFraction of the picture's width.
constexpr int kGrid = 4;
std::vector<Color> CoarseLook(const Texture& t, float radiusFraction) {
  std::vector<double> sum(kGrid * kGrid * 4, 0.0);
  const float cx = t.width() * 0.5f, cy = t.height() * 0.5f, r = radiusFraction * t.width();
  const float half = 0.7f * r;  // the grid's half side: inside the disc, off the rim
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (std::abs(dx) >= half || std::abs(dy) >= half || std::hypot(dx, dy) > 0.95f * r) continue;
      const int gx = static_cast<int>((dx + half) / (2 * half) * kGrid),
                gy = static_cast<int>((dy + half) / (2 * half) * kGrid);
      const std::uint8_t* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
      double* cell = &sum[(gy * kGrid + gx) * 4];
      const double a = p[3] / 255.0;
      for (int k = 0; k < 3; ++k) cell[k] += a * p[k] / 255.0;
      cell[3] += a;
    }
  std::vector<Color> look;
  for (int i = 0; i < kGrid * kGrid; ++i) {
    const double w = std::max(sum[i * 4 + 3], 1e-9);
    look.emplace_back(static_cast<float>(sum[i * 4] / w), static_cast<float>(sum[i * 4 + 1] / w),
                      static_cast<float>(sum[i * 4 + 2] / w), 1.0f);
  }
  return look;
}

// Root mean square colour difference, cell by cell.
float Difference(const std::vector<Color>& a, const std::vector<Color>& b) {
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    s += (a[i].r - b[i].r) * (a[i].r - b[i].r) + (a[i].g - b[i].g) * (a[i].g - b[i].g) +
         (a[i].b - b[i].b) * (a[i].b - b[i].b);
  return static_cast<float>(std::sqrt(s / a.size()));
}

// Every "sprite" field of a template, wherever it sits.
void CollectSprites(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "sprite" && it->is_string()) out.push_back(it->get<std::string>());
      CollectSprites(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectSprites(e, out);
  }
}

class ShopBalls : public BallFlipperTable {};

}  // namespace

TEST_F(ShopBalls, EachHasItsPictureAndAMaterialThatLooksLikeIt) {
  EnsureSpriteLoader();
  UseBallMaterialLoader();
  ValuesIndication* balls = model().GetValuesIndication(data().typesIndication.INDICATION_BALLS);
  ASSERT_NE(balls, nullptr);
  const int count = static_cast<int>(balls->listSrtring.size());
  ASSERT_GT(count, 0);

  test_support::LogCapture complaints(LogLevel::Warning);
  std::vector<std::vector<Color>> pictures, views;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("ball " + std::to_string(i + 1));
    auto picture = model().GetSpriteBall(i);
    ASSERT_TRUE(picture && picture->texture);
    // Drawn as wide as the ball's view (0.5 units), with the disc inside the collider.
    EXPECT_NEAR(picture->size().x, 0.5f, 1e-4f);
    model().SelectBall(i);
    ASSERT_EQ(model().SelectedBall(), i);
    auto material = Resources::Get().Load<BallMaterial>(model().MaterialBallCurrentPath());
    ASSERT_TRUE(material);
    ASSERT_TRUE(material->pattern) << "the table ball needs its skin";

    // The ball's table template draws its own picture and nothing else.
    auto tmpl = Resources::Get().LoadJson("balls/Ball_" + std::to_string(i + 1));
    ASSERT_TRUE(tmpl);
    std::vector<std::string> sprites;
    CollectSprites(*tmpl, sprites);
    EXPECT_FALSE(sprites.empty());
    for (const std::string& s : sprites) EXPECT_EQ(s, Model::SpriteBallPath(i));

    // The shaded view as it starts on the table: unturned, facing the viewer.
    auto* view = world().CreateWith<BallView>("view " + std::to_string(i));
    view->resolution = 64;
    view->useNodeRotation = false;
    material->ApplyTo(*view);
    views.push_back(CoarseLook(view->Picture(), 0.5f));
    pictures.push_back(CoarseLook(*picture->texture, 58.0f / 128.0f));
  }
  EXPECT_TRUE(complaints.empty()) << complaints.All();

  // Each ball on the table looks more like its own picture than like any other ball's.
  for (int i = 0; i < count; ++i) {
    const float own = Difference(views[i], pictures[i]);
    EXPECT_LT(own, 0.25f) << "ball " << i + 1;
    for (int j = 0; j < count; ++j) {
      if (j == i) continue;
      EXPECT_LT(own, Difference(views[i], pictures[j])) << "ball " << i + 1 << " looks like ball " << j + 1;
    }
  }
}
