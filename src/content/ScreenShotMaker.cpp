/*
 * Walks the model through the levels and turns each table it can build into a PNG. StartProcess
 * sets the first level and starts Process, which repeats LoadLevel, CaptureOnce, NextLevel and
 * DestroyLevel until no level follows. The model's current style and level are the shared state:
 * LoadLevel builds from them, Save_Screenshot names the file from them and NextLevel moves them
 * on, so a picture must be written before the advance. A level that cannot be built or
 * photographed does not end the run.
 */
#include "content/ScreenShotMaker.h"

#include <algorithm>
#include <cmath>

#include "content/ObjectLoader.h"
#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/Capture.h"
#include "table/Level.h"
#include "engine/ui/Screen.h"

namespace {

// The run follows this order. NextOf relies on there being three entries: its loop ends at 3 and
// index 2 counts as the last style.
const char* const kStyleOrder[] = {"wood", "steam", "neon"};

}  // namespace

// wood "7" gives wood "8", wood "20" gives wood "boss", and wood "boss" gives steam "1". An
// unknown style or a malformed level name gives nothing, just as neon's boss does, so NextLevel
// ends the run on either.
std::optional<std::pair<std::string, std::string>> ScreenShotMaker::NextOf(const std::string& styleName,
                                                                           const std::string& levelName) {
  int s = -1;
  for (int i = 0; i < 3; ++i)
    if (styleName == kStyleOrder[i]) s = i;
  if (s < 0) return std::nullopt;
  if (levelName == "boss") {
    if (s == 2) return std::nullopt;
    return std::make_pair(std::string(kStyleOrder[s + 1]), std::string("1"));
  }
  int n = 0;
  for (char c : levelName) {
    // Testing n before the next digit is added keeps a long number from overflowing: "2000" grows
    // to 200 and is refused at its last digit.
    if (c < '0' || c > '9' || n > 20) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // The leading-zero test refuses "07", which would otherwise pass as 7 although no level has that
  // name.
  if (levelName.empty() || levelName[0] == '0' || n < 1 || n > 20) return std::nullopt;
  return std::make_pair(styleName, n == 20 ? std::string("boss") : std::to_string(n + 1));
}

int ScreenShotMaker::width() const { return engine::Screen::Of(world()).width(); }
int ScreenShotMaker::height() const { return engine::Screen::Of(world()).height(); }

std::string ScreenShotMaker::PicturePath(const std::string& styleName, const std::string& levelName) const {
  const std::string name = styleName + "_" + levelName + "_base.png";
  return outputDir.empty() ? engine::files::DataPath(name) : engine::files::Join(outputDir, name);
}

void ScreenShotMaker::StartProcess() {
  if (ObjectLoader* loader = ObjectLoader::Q()) {
    // A material left unset here keeps whatever the loader already holds.
    if (materialClippedSprite) loader->materialClippedSprite = materialClippedSprite;
    if (materialStencilSprite) loader->materialStencilSprite = materialStencilSprite;
  }
  Model* model = GameModel();
  if (!model) {
    engine::LogError("previews: the game model could not start");
    // Marked finished although nothing ran, so that code waiting on the flag does not wait for
    // ever.
    isFinished = true;
    return;
  }
  model->current_level(levelStart);
  model->current_style(style);
  // The outcome is reset and an earlier run stopped before the new routine starts. Two runs at
  // once would both move the same model, and a later reset could wipe what the new run has
  // recorded.
  written.clear();
  skipped.clear();
  isFinished = false;
  run_.Stop();
  run_ = StartRoutine(Process());
}

bool ScreenShotMaker::LoadLevel() {
  Model* model = GameModel();
  if (!model) return false;
  const std::string s = model->current_style();
  const std::string l = model->current_level();
  const std::string key = ObjectLoader::Key(s, l);
  // Asked before building, so that an absent table gives a plain log line while one that fails to
  // build gives an error. Both end up in skipped.
  if (!engine::Resources::Get().Exists(ObjectLoader::PathLevel(s, l))) {
    engine::Log("previews: " + key + " has no table, skipped");
    skipped.push_back(key);
    return false;
  }
  // Every table starts at the same phase of the physics steps, so its picture does not
  // depend on how many tables were drawn before it.
  world().time().accumulator = 0;
  Level* table = ObjectLoader::Q()->GetLevel();
  if (!table) {
    engine::LogError("previews: the table of " + key + " could not be built, skipped");
    skipped.push_back(key);
    return false;
  }
  // Kept so that DestroyLevel can find the table once its picture is taken.
  level = table;
  table->Init();
  table->IsShowBallPoint(false);
  return true;
}

// Returns at once; the file is written frames later under the style and level the model has by
// then, so the model must stay put until it is done.
void ScreenShotMaker::Screenshot() { StartRoutine(CaptureOnce()); }

bool ScreenShotMaker::NextLevel() {
  Model* model = GameModel();
  // Without a model LoadLevel fails too, and answering false here would keep Process looping
  // without ever waiting.
  if (!model) return true;
  const auto next = NextOf(model->current_style(), model->current_level());
  if (!next) return true;
  model->current_style(next->first);
  model->current_level(next->second);
  return false;
}

std::optional<engine::Image> ScreenShotMaker::MyCapture() {
  const int w = width(), h = height();
  auto screen = engine::CaptureMainCamera(world(), w, h);
  if (!screen) return std::nullopt;
  // Keeps the screen's aspect: 1920x1080 at 512 high gives 1920 / 2.109 = 910.2, cut to 910.
  const int targetWidth =
      static_cast<int>(static_cast<double>(w) / (static_cast<double>(h) / static_cast<double>(height_pixels)));
  return ScaleTexture(*screen, targetWidth, height_pixels);
}

// Each channel is blended from four neighbouring source pixels, first along x, then along y. An
// empty source, a source with too few bytes or a target size of zero or less gives an empty image.
engine::Image ScreenShotMaker::ScaleTexture(const engine::Image& source, int targetWidth, int targetHeight) {
  engine::Image out;
  const int sw = source.width, sh = source.height;
  if (source.empty() || targetWidth <= 0 || targetHeight <= 0 ||
      source.rgba.size() < static_cast<std::size_t>(sw) * sh * 4)
    return out;
  out.width = targetWidth;
  out.height = targetHeight;
  out.rgba.resize(static_cast<std::size_t>(targetWidth) * targetHeight * 4);
  // Source pixel (x, y counted from the bottom), clamped to the picture.
  const auto at = [&](int x, int yFromBottom, int c) -> float {
    x = std::clamp(x, 0, sw - 1);
    const int yTop = sh - 1 - std::clamp(yFromBottom, 0, sh - 1);
    return source.rgba[(static_cast<std::size_t>(yTop) * sw + x) * 4 + c];
  };
  for (int row = 0; row < targetHeight; ++row) {
    // Texel centres sit at half pixels: the sample point in source pixels.
    const double sy = static_cast<double>(row) / targetHeight * sh - 0.5;
    // floor, not a plain cast, because the first row lies below zero: sy = -0.5 gives y0 = -1 and
    // fy = 0.5, and both rows clamp to row 0. A cast would give y0 = 0 and fy = -0.5, a negative
    // weight. Halving 1024 rows to 512, row 1 gives sy = 1.5, an even mix of source rows 1 and 2.
    const int y0 = static_cast<int>(std::floor(sy));
    const float fy = static_cast<float>(sy - y0);
    // Rows are counted from the bottom here but stored from the top, so row 0 is written last in
    // memory.
    const int outRowTop = targetHeight - 1 - row;
    for (int col = 0; col < targetWidth; ++col) {
      const double sx = static_cast<double>(col) / targetWidth * sw - 0.5;
      const int x0 = static_cast<int>(std::floor(sx));
      const float fx = static_cast<float>(sx - x0);
      std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(outRowTop) * targetWidth + col) * 4];
      for (int c = 0; c < 4; ++c) {
        const float bottom = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
        const float top = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
        const float v = bottom * (1 - fy) + top * fy;
        px[c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
    }
  }
  return out;
}

bool ScreenShotMaker::Save_Screenshot(const engine::Image& texture) {
  Model* model = GameModel();
  if (!model) return false;
  const std::string path = PicturePath(model->current_style(), model->current_level());
  // The picture of the screen is opaque.
  engine::Image opaque = texture;
  for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
  const std::vector<std::uint8_t> png = engine::EncodePng(opaque);
  if (png.empty()) {
    engine::LogError("previews: could not encode the picture for " + path);
    return false;
  }
  const std::string folder = engine::files::ParentDir(path);
  if (!folder.empty() && !engine::files::MakeDirs(folder)) {
    engine::LogError("previews: cannot make the folder " + folder);
    return false;
  }
  if (!engine::files::WriteAtomic(path, png.data(), png.size())) return false;
  // Recorded only after the write succeeded, so written lists no file that failed.
  written.push_back(path);
  engine::Log("previews: wrote " + path + " (" + std::to_string(opaque.width) + "x" + std::to_string(opaque.height) +
              ")");
  return true;
}

engine::Routine ScreenShotMaker::CaptureOnce() {
  co_await engine::NextFrame();   // the new table's objects have started
  co_await engine::EndOfFrame();  // and the table has been drawn
  // When the capture gives no picture nothing is written and the run goes on to the next level.
  if (auto picture = MyCapture()) Save_Screenshot(*picture);
}

void ScreenShotMaker::DestroyLevel() {
  if (Level* table = level.Get()) table->node()->Destroy();
  level.Reset();
}

engine::Routine ScreenShotMaker::Process() {
  for (;;) {
    const bool built = LoadLevel();
    if (built) co_await CaptureOnce();
    // Leaving here skips DestroyLevel, so the last table stays on screen when the run ends.
    if (NextLevel()) break;
    if (!built) continue;  // nothing on screen to clear away
    DestroyLevel();
    co_await engine::Seconds(0.1);
  }
  isFinished = true;
}
