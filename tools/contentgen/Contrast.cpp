/*
 * Measures how clearly the unpainted cells of each table stand out from the background behind
 * them. CheckCellContrast gathers the cell lists, loads the matching background for each, averages
 * the cell's pixels and the background pixels they cover, and hands both averages to DeltaE, which
 * compares them in L*a*b*. Unreadable pictures and lists are recorded as failures and the walk
 * goes on, so one run reports as much as it can.
 */
#include "Contrast.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace cg {

namespace {

// Owns the pixels decoded by stb_image and frees them with that library's own function. Pixels are
// 4 bytes each, row by row from the top; at() checks no bounds, so callers must.
struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  const unsigned char* at(int x, int y) const { return px.get() + (static_cast<std::size_t>(y) * w + x) * 4; }
};

bool Load(const fs::path& path, Picture& out) {
  int n = 0;
  // The final 4 forces RGBA whatever the file holds, which the indexing in Picture relies on; n
  // receives the file's own channel count and is not used.
  out.px.reset(stbi_load(path.string().c_str(), &out.w, &out.h, &n, 4));
  return out.px != nullptr;
}

// Undoes the sRGB curve, converts to XYZ relative to the D65 white point, then to L*a*b*. White
// gives x, y and z of about 1, so L is 100 and a and b are near 0.
void Lab(const double rgb[3], double lab[3]) {
  double lin[3];
  for (int k = 0; k < 3; ++k) {
    const double v = rgb[k] / 255.0;
    lin[k] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  const double x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047;
  const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
  const double z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883;
  // The straight branch near zero makes f(0) = 16/116, so black gets L = 0.
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  lab[0] = 116 * f(y) - 16;
  lab[1] = 500 * (f(x) - f(y));
  lab[2] = 200 * (f(y) - f(z));
}

std::string Fixed1(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

double DeltaE(const double a[3], const double b[3]) {
  double la[3], lb[3];
  Lab(a, la);
  Lab(b, lb);
  return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                   (la[2] - lb[2]) * (la[2] - lb[2]));
}

ContrastReport CheckCellContrast(const std::string& assetsRoot, double minimum) {
  ContrastReport report;
  const fs::path root(assetsRoot);
  std::vector<fs::path> lists;
  // With an error code, a missing folder gives an empty walk instead of an exception, and the
  // empty list is then reported below.
  std::error_code ec;
  for (const auto& style : fs::directory_iterator(root / "pieces", ec))
    for (const auto& level : fs::directory_iterator(style.path(), ec))
      if (fs::exists(level.path() / "pieces.json")) lists.push_back(level.path() / "pieces.json");
  // Directory order is unspecified; sorting keeps the report stable between runs.
  std::sort(lists.begin(), lists.end());
  if (lists.empty()) report.failures.push_back((root / "pieces").string() + ": no cell pictures to check");
  for (const fs::path& list : lists) {
    const std::string style = list.parent_path().parent_path().filename().string();
    const fs::path backPath = root / "styles" / style / "sprites" / "background.png";
    Picture back;
    if (!Load(backPath, back)) {
      report.failures.push_back(backPath.string() + ": cannot be read");
      continue;
    }
    std::ifstream in(list);
    // Parsing without exceptions: a bad or empty file gives a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("pieces")) {
      report.failures.push_back(list.string() + ": not a cell picture list");
      continue;
    }
    double worst = 1e9;
    std::string worstName;
    for (const auto& piece : doc["pieces"]) {
      if (piece.value("state", "") != "normal") continue;
      const fs::path file = list.parent_path() / piece.value("file", "");
      Picture cell;
      if (!Load(file, cell)) {
        report.failures.push_back(file.string() + ": cannot be read");
        continue;
      }
      // Where the cell's picture lies on the background (100 pixels per unit, centre origin).
      const double cx = piece["position"][0], cy = piece["position"][1];
      const double sw = piece["size"][0], sh = piece["size"][1];
      const int x0 = static_cast<int>(back.w / 2 + (cx - sw / 2) * 100);
      // Image rows run downwards while y runs upwards, so the top row comes from cy + sh / 2. With
      // a background 1000 high, cy = 2 and sh = 1, the row is 500 - 250 = 250.
      const int y0 = static_cast<int>(back.h / 2 - (cy + sh / 2) * 100);
      double cellSum[3] = {0, 0, 0}, backSum[3] = {0, 0, 0};
      long n = 0;
      for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x) {
          const unsigned char* p = cell.at(x, y);
          const int bx = x0 + x, by = y0 + y;
          // Skips the cell's translucent pixels and those that fall off the background. Both sums
          // take the same pixels, and the bounds are tested before the background is read.
          if (p[3] < 200 || bx < 0 || by < 0 || bx >= back.w || by >= back.h) continue;
          const unsigned char* q = back.at(bx, by);
          for (int k = 0; k < 3; ++k) cellSum[k] += p[k], backSum[k] += q[k];
          ++n;
        }
      // No pixel was compared, so there is no mean to form and the division by n must not run.
      if (n == 0) continue;
      for (int k = 0; k < 3; ++k) cellSum[k] /= n, backSum[k] /= n;
      const double de = DeltaE(cellSum, backSum);
      if (de < worst) worst = de, worstName = piece.value("name", "");
      if (de < minimum)
        report.failures.push_back(file.string() + ": the cell stands out by dE " + Fixed1(de) +
                                  " from the background, " + "under the minimum " + Fixed1(minimum));
    }
    if (!worstName.empty())
      report.lines.push_back(style + " " + list.parent_path().filename().string() + ": weakest cell " + worstName +
                             ", dE " + Fixed1(worst));
  }
  return report;
}

}  // namespace cg
