// contentgen — paints the game's pictures from recipe files.
//   contentgen RECIPES_DIR ASSETS_DIR [SPRITE_NAME...]
//   contentgen --check-contrast ASSETS_DIR [MIN_DELTA_E]   (the cell-contrast check only)
// Reads every RECIPES_DIR/*.json (in name order) and writes the PNG files, the sprite
// settings (.sprites.json per folder: pivot, pixels per unit, nine-slice border) and the
// side files the recipes describe (table outlines, cell picture lists) under ASSETS_DIR.
// The same recipes always give byte-identical files.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Contrast.h"
#include "Image.h"
#include "Painter.h"
#include "Pieces.h"
#include "Recipe.h"

namespace fs = std::filesystem;

namespace {

// Returns false when the file could not be opened or written. A folder that cannot be created goes
// into ec instead of throwing and shows up as that same false result. Keys of a json object are
// kept sorted, so equal settings give equal bytes.
bool WriteJson(const fs::path& path, const nlohmann::json& j) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path);
  out << j.dump(1) << "\n";
  return static_cast<bool>(out);
}

// Entry of the folder's sprite settings, or null when the defaults fit.
nlohmann::json SettingsOf(const nlohmann::json& s) {
  // Starts as an empty object, not null. main drops entries that are still empty, so a sprite on
  // the defaults gets no line in the settings file.
  nlohmann::json e = nlohmann::json::object();
  const auto& size = s.at("size");
  const double w = size[0].get<double>(), h = size[1].get<double>();
  if (s.contains("pivot")) {
    // Recipes give the pivot in pixels from the top-left; sprites want 0..1 with y up.
    const double px = s["pivot"][0].get<double>(), py = s["pivot"][1].get<double>();
    // A 64x32 sprite with pivot [16, 8] gives x = 16/64 = 0.25 and y = 1 - 8/32 = 0.75. Rounding
    // to four decimals keeps a third as 0.3333 in the file.
    e["pivot"] = {std::round(px / w * 10000) / 10000, std::round((1 - py / h) * 10000) / 10000};
  }
  if (s.contains("ppu")) e["pixelsPerUnit"] = s["ppu"];
  if (s.contains("border")) e["border"] = s["border"];
  return e;
}

}  // namespace

// Unpainted cells must differ from the table under them by at least this colour distance.
constexpr double kMinCellContrast = 5.0;

int CheckContrast(const std::string& assets, double minimum) {
  const cg::ContrastReport r = cg::CheckCellContrast(assets, minimum);
  for (const std::string& l : r.lines) std::printf("contentgen: contrast %s\n", l.c_str());
  for (const std::string& l : r.failures) std::fprintf(stderr, "contentgen: %s\n", l.c_str());
  return r.failures.empty() ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--check-contrast")
    return CheckContrast(argv[2], argc >= 4 ? std::atof(argv[3]) : kMinCellContrast);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RECIPES_DIR ASSETS_DIR [SPRITE_NAME...]\n", argv[0]);
    return 2;
  }
  const fs::path recipesDir = argv[1], outRoot = argv[2];
  std::set<std::string> only(argv + 3, argv + argc);
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(recipesDir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec || files.empty()) {
    std::fprintf(stderr, "contentgen: no recipes in %s\n", recipesDir.string().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  std::deque<cg::RecipeFile> recipes;
  for (const auto& f : files) {
    recipes.emplace_back();
    try {
      cg::LoadRecipe(f.string(), recipes.back());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "contentgen: %s\n", e.what());
      return 1;
    }
  }
  std::vector<cg::SpriteJob*> jobs;
  for (auto& r : recipes)
    for (auto& j : r.jobs) {
      j.palette = &r.palette;
      j.ctx = &r.ctx;
      if (only.empty() || only.count(j.name)) jobs.push_back(&j);
    }

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex logMutex;
  auto worker = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) {
      cg::SpriteJob& job = *jobs[i];
      try {
        const auto& size = job.recipe.at("size");
        const int w = size.at(0).get<int>(), h = size.at(1).get<int>();
        if (w < 1 || h < 1 || w > 8192 || h > 8192)
          throw std::runtime_error("\"size\" must be 1 to 8192 pixels each way");
        cg::Canvas cv(w, h);
        cg::PaintLayers(cv, job.recipe.value("layers", nlohmann::json::array()), *job.palette, *job.ctx, job.seed);
        if (job.recipe.value("flip_x", false)) cv.FlipX();
        if (job.recipe.value("flip_y", false)) cv.FlipY();
        const fs::path dir = outRoot / job.folder;
        fs::create_directories(dir);
        const fs::path file = dir / (job.name + ".png");
        if (!cg::WritePng(cv, file.string())) throw std::runtime_error("cannot write " + file.string());
      } catch (const std::exception& e) {
        std::lock_guard lock(logMutex);
        std::fprintf(stderr, "contentgen: %s: sprite '%s': %s\n", job.source.c_str(), job.name.c_str(), e.what());
        failed = true;
      }
    }
  };
  const unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (failed) return 1;

  // Sprite settings per folder and the side files.
  std::map<std::string, nlohmann::json> settings;
  for (const auto& r : recipes) {
    for (const auto& j : r.jobs) {
      nlohmann::json e = SettingsOf(j.recipe);
      if (!e.empty()) settings[j.folder][j.name] = e;
    }
    if (r.kind == "sprites" && r.doc.contains("frame_outline") && only.empty())
      WriteJson(outRoot / r.doc["output"].get<std::string>() / "frame_outline.json", r.doc["frame_outline"]);
  }
  if (only.empty())
    for (const auto& [folder, j] : settings) WriteJson(outRoot / folder / ".sprites.json", j);
  std::printf("contentgen: %zu sprites\n", jobs.size());

  for (auto& r : recipes) {
    if (r.kind != "pieces") continue;
    try {
      const int count = cg::RenderPieces(r, outRoot.string(), only);
      std::printf("contentgen: %d cell pieces from %s\n", count, r.path.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "contentgen: %s: %s\n", r.path.c_str(), e.what());
      return 1;
    }
  }
  return only.empty() ? CheckContrast(outRoot.string(), kMinCellContrast) : 0;
}
