#pragma once
// The picture tool that makes the base progress pictures: it builds the table of every
// level in turn (wood 1 … 20, boss, then steam, then neon), lets it be drawn once,
// photographs it, writes style + "_" + level + "_base.png" (PNG, height_pixels high
// with the screen's aspect) and goes on with the next level. Levels whose table does
// not exist are skipped with a log line.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ImageCodec.h"

class Level;

class ScreenShotMaker : public engine::Component {
 public:
  // ---- set up by whoever starts the tool ----
  std::string style;       // style to start with ("wood", "steam" or "neon")
  std::string levelStart;  // level to start with ("1" to "20" or "boss")
  engine::Ref<Level> level;
  std::shared_ptr<Material> materialClippedSprite;
  std::shared_ptr<Material> materialStencilSprite;
  int height_pixels = 512;
  // Folder the pictures go to; empty: the persistent data folder.
  std::string outputDir;

  // ---- outcome ----
  std::vector<std::string> written;  // files written, in order
  std::vector<std::string> skipped;  // style + "_" + level of levels without a table
  bool isFinished = false;

  // Hands the materials to the resource loader, sets the model's level and style and
  // starts the run.
  void StartProcess();
  // Builds and initialises the table of the model's current style and level with its
  // ball start point hidden; false (nothing built) when the level has no table.
  bool LoadLevel();
  // Photographs the table on screen and writes its picture (one picture, no advance).
  void Screenshot();
  // Moves the model to the next level (and style); true when there is none left.
  bool NextLevel();
  // The level after (style, level) in the tool's order; nothing after neon's boss.
  static std::optional<std::pair<std::string, std::string>> NextOf(const std::string& style, const std::string& level);

  // The screen as it is now, scaled to height_pixels high.
  std::optional<engine::Image> MyCapture();
  // Bilinear resampling; destination pixel (column, row from the bottom) takes the
  // source at (column ÷ targetWidth, row ÷ targetHeight), the pixel's lower-left corner.
  static engine::Image ScaleTexture(const engine::Image& source, int targetWidth, int targetHeight);
  // Writes the picture as PNG for the model's current style and level; false on failure.
  bool Save_Screenshot(const engine::Image& texture);
  // The file a picture of (style, level) is written to.
  std::string PicturePath(const std::string& styleName, const std::string& levelName) const;

  int width() const;   // screen width in pixels
  int height() const;  // screen height in pixels

  void StopProcess() {}
  void TakeScreenShow() {}

 private:
  engine::Routine Process();
  engine::Routine CaptureOnce();
  void DestroyLevel();
  engine::RoutineHandle run_;
};
