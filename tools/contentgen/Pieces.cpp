/*
 * Cuts level pictures into cells and writes a folder of PNG views with a pieces.json list for each
 * picture. RenderPieces reads the styles and runs RenderPicture on one thread per chosen picture;
 * that function rasterises the regions, spreads seeds, gives each subsample to a cell, builds
 * coverage crops, and then has each cell painted and traced. Positions pass through three spaces:
 * subsamples of the picture's crop, field pixels with y down, and world units with y up. The
 * threads share only a total and an error text, both changed under a mutex.
 */
#include "Pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Image.h"
#include "Noise.h"

namespace cg {

namespace {

namespace fs = std::filesystem;

// Three per side makes nine samples per pixel, so coverage moves in steps of 1/9.
constexpr int kSS = 3;  // subsamples per pixel side

const char* ColourWord(int c) { return c == 2 ? "Green" : c == 3 ? "Yellow" : c == 4 ? "Red" : ""; }
const char* CellColourName(int c) { return c == 2 ? "green" : c == 3 ? "yellow" : c == 4 ? "red" : ""; }

// Filled in stages: colour and seed first, the number after sorting, the crop and coverage last.
// The crop's corner may be negative, because its padding is not clipped to the field.
struct Cell {
  int colour = 0, number = 0;        // number 0-based within the colour
  float sx = 0, sy = 0;              // seed in field pixels
  int x0 = 0, y0 = 0, w = 0, h = 0;  // crop in field pixels (with padding)
  Map cov;                           // coverage in the crop
};

// Douglas-Peucker on an open run of points.
void Simplify(const std::vector<Vec>& p, std::size_t a, std::size_t b, float eps, std::vector<char>& keep) {
  // Nothing lies between the ends. The ends themselves are never marked here, so the caller must
  // set keep for both.
  if (b <= a + 1) return;
  // The lower limit prevents a division by zero when both ends of the run coincide.
  const float ex = p[b].x - p[a].x, ey = p[b].y - p[a].y, el = std::max(1e-6f, std::sqrt(ex * ex + ey * ey));
  float best = -1;
  std::size_t bi = a;
  for (std::size_t i = a + 1; i < b; ++i) {
    // The cross product divided by the chord length is the distance from the chord's line. From
    // (0,0) to (10,0), the point (5,2) gives 20 / 10 = 2.
    const float d = std::fabs((p[i].x - p[a].x) * ey - (p[i].y - p[a].y) * ex) / el;
    if (d > best) best = d, bi = i;
  }
  // When even the farthest point is within eps, all points between the ends are dropped; otherwise
  // it is kept and splits the run in two.
  if (best > eps) {
    keep[bi] = 1;
    Simplify(p, a, bi, eps, keep);
    Simplify(p, bi, b, eps, keep);
  }
}

// Outer boundary of the largest 4-connected part of a mask, as a simplified polygon in mask pixels.
std::vector<Vec> TraceOutline(const std::vector<char>& in, int w, int h, float eps) {
  // Largest component.
  std::vector<int> label(in.size(), -1);
  int bestLabel = -1, bestSize = 0, nextLabel = 0;
  std::vector<int> stack;
  for (int i = 0; i < w * h; ++i) {
    if (!in[i] || label[i] >= 0) continue;
    int size = 0;
    stack.push_back(i);
    // Pixels are labelled when pushed, not when popped, so none enters the stack twice. The
    // explicit stack avoids deep recursion on large parts.
    label[i] = nextLabel;
    while (!stack.empty()) {
      const int k = stack.back();
      stack.pop_back();
      ++size;
      const int x = k % w, y = k / w;
      const int nb[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (auto& q : nb)
        if (q[0] >= 0 && q[0] < w && q[1] >= 0 && q[1] < h) {
          const int j = q[1] * w + q[0];
          if (in[j] && label[j] < 0) label[j] = nextLabel, stack.push_back(j);
        }
    }
    // The strict comparison lets the first part found win among parts of equal size.
    if (size > bestSize) bestSize = size, bestLabel = nextLabel;
    ++nextLabel;
  }
  if (bestLabel < 0) return {};
  // Positions beyond the mask count as outside, so a part touching the border still gets a closed
  // outline.
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && label[y * w + x] == bestLabel; };
  // The first pixel in row order has no neighbour of its part above, to the left or diagonally
  // above left. Its top-left corner is therefore on the outer boundary, not on a hole, and the
  // walk can pass it only once, which makes returning there a sure sign of the end.
  int sx = 0, sy = 0;
  for (int i = 0; i < w * h; ++i)
    if (label[i] == bestLabel) {
      sx = i % w, sy = i / w;
      break;
    }
  // Walk the cracks between pixels with the inside on the right (y down).
  const int dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // E S W N
  int cx = sx, cy = sy, d = 0;
  std::vector<Vec> pts;
  // The guard only caps the number of steps; the walk ends by coming back to the start corner.
  for (int guard = 0; guard < 4 * (w + 2) * (h + 2); ++guard) {
    // Pixels ahead-left and ahead-right of the corner for each direction.
    auto px = [&](int which) {  // 0 TL, 1 TR, 2 BL, 3 BR
      // Bit 0 of which picks the right column and bit 1 the lower row of the four pixels that meet
      // at the corner.
      const int ox = (which & 1) ? cx : cx - 1, oy = (which & 2) ? cy : cy - 1;
      return inside(ox, oy);
    };
    // Indexed by direction: heading east, the pixel ahead on the left is the top right one (1) and
    // on the right the bottom right one (3).
    static const int AL[4] = {1, 3, 2, 0}, AR[4] = {3, 2, 0, 1};
    int nd;
    // Losing the inside pixel on the right means turning right; finding one on the left as well
    // means turning left. The right turn is tested first, so where two pixels touch only by a
    // corner the walk stays with the current one.
    if (!px(AR[d])) nd = (d + 1) % 4;
    else if (px(AL[d])) nd = (d + 3) % 4;
    else nd = d;
    // Only corners where the direction changes are stored, plus the start, so a single pixel
    // yields four points.
    if (nd != d || pts.empty()) pts.push_back({static_cast<float>(cx), static_cast<float>(cy)});
    d = nd;
    cx += dirs[d][0];
    cy += dirs[d][1];
    if (cx == sx && cy == sy) break;
  }
  if (pts.size() < 3) return pts;
  // Simplify the closed loop: split at the start and at the farthest point.
  std::size_t far = 0;
  float fd = -1;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const float dx = pts[i].x - pts[0].x, dy = pts[i].y - pts[0].y;
    // The farthest corner serves as a second anchor. A closed loop starts and ends at the same
    // point, which would give Simplify no chord to measure against.
    if (dx * dx + dy * dy > fd) fd = dx * dx + dy * dy, far = i;
  }
  std::vector<Vec> loop = pts;
  loop.push_back(pts[0]);
  std::vector<char> keep(loop.size(), 0);
  // Simplify marks only points between its ends, so the three anchors are set by hand. The last is
  // a copy of the first and is left out of the result below.
  keep[0] = keep[far] = keep[loop.size() - 1] = 1;
  Simplify(loop, 0, far, eps, keep);
  Simplify(loop, far, loop.size() - 1, eps, keep);
  std::vector<Vec> out;
  for (std::size_t i = 0; i + 1 < loop.size(); ++i)
    if (keep[i]) out.push_back(loop[i]);
  return out;
}

// The paper colour tints unpainted wood cells and the plate colour unpainted steam cells; the neon
// branch uses neither.
struct Look {
  std::string kind;  // wood, steam, neon
  Rgba paper, plate;
};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Light from the upper left on a soft height made of the blurred coverage.
void Emboss(const Map& height, int x, int y, float strength, float& shade) {
  const float gx = height.Sample(x + 1, y) - height.Sample(x - 1, y);
  const float gy = height.Sample(x, y + 1) - height.Sample(x, y - 1);
  // Height that grows to the right and downward is a slope facing the upper left, so it comes out
  // positive. With gx and gy at 0.1 and strength 5 the shade is 0.7.
  shade = (-gx * -0.7f + -gy * -0.7f) * strength;  // positive toward the light
}

// Paints one view of a cell into a canvas the size of its crop.
Canvas PaintCell(const Cell& cell, const Rgba& col, bool painted, const Look& look, unsigned seed) {
  // The canvas matches the crop, so painted and unpainted views have the same size and can replace
  // each other in place.
  Canvas cv(cell.w, cell.h);
  const Map& cov = cell.cov;
  // Three blurs with separate uses: soft feeds the relief, edge finds the border band, and wide
  // places the neon tube.
  Map soft = cov, edge = cov;
  Blur(soft, look.kind == "steam" ? 5.f : 4.f);
  Blur(edge, 2.2f);
  Map wide = cov;
  Blur(wide, 5.f);
  if (look.kind == "neon") {
    // Halo of the tube light, drawn under the cell.
    Map halo = cov;
    Blur(halo, painted ? 9.f : 6.f);
    for (int y = 0; y < cell.h; ++y)
      for (int x = 0; x < cell.w; ++x) {
        // The halo is removed under the cell in proportion to coverage, as the unpainted neon body
        // is slightly transparent and would otherwise show it.
        const float a = Clamp01(halo.at(x, y) * 1.4f) * (1 - cov.at(x, y));
        BlendPixel(cv.px(x, y), col, a * (painted ? 0.8f : 0.7f), Blend::Over);
      }
  }
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x) {
      const float a = cov.at(x, y);
      if (a <= 0) continue;
      // Field coordinates rather than crop ones, because the cell's seed, against which the rivet
      // is placed, is in field pixels.
      const float fx = cell.x0 + x + 0.5f, fy = cell.y0 + y + 0.5f;
      float shade;
      Emboss(soft, x, y, look.kind == "steam" ? 7.f : 5.f, shade);
      // 0 at the border, 1 a few pixels inside.
      const float in = Clamp01((edge.at(x, y) - 0.5f) * 2.2f);
      Rgba c;
      if (look.kind == "wood") {
        // The sine makes stripes across x, about 22 pixels apart before the noise bends them. The
        // noise changes five times more slowly along y, which stretches the grain vertically.
        const float grain = 0.5f + 0.5f * std::sin((fx * 0.045f + Fbm(fx * 0.01f, fy * 0.002f, seed, 3) * 5) * 6.283f);
        if (painted) {
          c = col;
          const float k = 0.9f + 0.12f * grain;
          // Alpha is set to 1 because the soft edge comes from the coverage passed to BlendPixel
          // at the end.
          c = {c.r * k, c.g * k, c.b * k, 1};
          // Glossy lacquer: lighter toward the upper part of the cell.
          const float gloss = Clamp01(1 - (fy - cell.y0) / std::max(1.f, cell.h * 0.7f)) * 0.18f;
          // The gloss is at most 0.18 at the top of the crop and fades to nothing at 70 percent of
          // its height.
          c = Mix(c, Rgba{1, 1, 1, 1}, gloss);
        } else {
          c = Mix(col, look.paper, 0.78f);
          const float k = 0.96f + 0.05f * grain;
          c = {c.r * k, c.g * k, c.b * k, 1};
        }
        // At the border only 35 percent of the face colour remains over the darker rim tone; once
        // in reaches 1 the face is unchanged.
        c = Mix(Mix(col, Rgba{0, 0, 0, 1}, painted ? 0.45f : 0.1f), c, 0.35f + 0.65f * in);
      } else if (look.kind == "steam") {
        // The noise changes quickly along y and slowly along x, which gives horizontal brush
        // lines.
        const float brush =
            0.6f * Perlin(fy * 0.8f, fx * 0.01f, seed) + 0.4f * Perlin(fy * 0.2f, fx * 0.005f, seed + 3);
        if (painted) {
          c = col;
          const float k = 1 + 0.10f * brush;
          c = {c.r * k, c.g * k, c.b * k, 1};
        } else {
          c = Mix(col, look.plate, 0.72f);
          const float k = 1 + 0.08f * brush;
          c = {c.r * k, c.g * k, c.b * k, 1};
        }
        // Rim of the plate in a darker tone of its colour.
        c = Mix(Mix(col, Rgba{0.05f, 0.03f, 0.0f, 1}, painted ? 0.55f : 0.2f), c, 0.3f + 0.7f * in);
        // A rivet at the cell's heart.
        const float dx = fx - cell.sx, dy = fy - cell.sy, r = std::sqrt(dx * dx + dy * dy);
        // The rivet has a radius of 5.5 pixels, and its last pixel is blended: at r = 5 the weight
        // is 0.5. A thin shadow ring follows out to 7.5, darkest at 6.5.
        if (r < 5.5f) {
          const float ra = Clamp01(5.5f - r);
          // Brightest toward the upper left, to agree with the relief: at dx = dy = -2 lit is 1,
          // at +2 it is 0.
          const float lit = Clamp01(0.5f - (dx + dy) / 8.f);
          const Rgba rivet = Mix(Rgba{0.25f, 0.17f, 0.08f, 1}, Rgba{1.0f, 0.86f, 0.6f, 1}, lit);
          c = Mix(c, rivet, ra);
        } else if (r < 7.5f) {
          c = Mix(c, Rgba{0, 0, 0, 1}, 0.25f * Clamp01(7.5f - r) * Clamp01(r - 5.5f));
        }
      } else {  // neon
        if (painted) {
          // Bright glass: colour body, white-hot edges of the tube, lighter heart.
          c = Mix(col, Rgba{1, 1, 1, 1}, 0.12f);
          // White grows toward the border, where in is 0, up to a share of 0.55.
          c = Mix(c, Rgba{1, 1, 1, 1}, Clamp01(1 - in) * 0.55f);
          c.a = 1;
        } else {
          c = {col.r * 0.2f + 0.03f, col.g * 0.2f + 0.03f, col.b * 0.2f + 0.06f, 0.92f};
          // Lit tube along the border, about three pixels wide.
          const float tube = Clamp01((0.5f - wide.at(x, y)) * 3.5f + 1.0f) * Clamp01(a * 1.5f);
          // The tube weight is full where the wide blur is at or below 0.5, near the border, and
          // reaches zero at about 0.79 further in.
          c = Mix(c, Mix(col, Rgba{1, 1, 1, 1}, 0.25f), tube);
          // Raises the alpha with the tube, so the lit line is denser than the translucent body
          // around it.
          c.a = std::max(c.a, tube);
        }
        shade *= 0.3f;
      }
      // The target colour carries c.a, so light and shadow change the tone without changing the
      // transparency.
      if (shade > 0) c = Mix(c, Rgba{1, 1, 1, c.a}, Clamp01(shade * 0.55f));
      else c = Mix(c, Rgba{0, 0, 0, c.a}, Clamp01(-shade * 0.6f));
      BlendPixel(cv.px(x, y), c, a, Blend::Over);
    }
  return cv;
}

// Naming and look are separate settings: the first decides file names and the cell limit, the
// second how cells are painted and padded.
struct StyleInfo {
  std::string naming;
  Look look;
  std::map<int, Rgba> colours;
};

// The ball's start point below the table centre, and the room it needs around it.
constexpr float kStartPointY = 1.419f;
// In world units like the start point, so both are multiplied by ppu before use.
constexpr float kStartClearRadius = 0.5f;

// Moves the origin to the field's centre and flips y. In a field of 1000 by 2000 at 100 pixels per
// unit, pixel (600, 900) becomes (1, 1).
Vec ToWorld(float px, float py, float fw, float fh, float ppu) { return {(px - fw / 2) / ppu, (fh / 2 - py) / ppu}; }

double R4(double v) { return std::round(v * 10000) / 10000; }

// A picture's level: a number (1 to 20) or a name such as "boss".
std::string LevelOf(const nlohmann::json& pic) {
  const auto& l = pic.at("level");
  // A whole number becomes its digits. A negative one is turned away by the check below, since the
  // minus sign is neither letter nor digit.
  const std::string level = l.is_string() ? l.get<std::string>() : std::to_string(l.get<int>());
  // The name becomes a folder that is emptied before writing: letters and digits only.
  const bool plain = !level.empty() && std::all_of(level.begin(), level.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (!plain) throw std::runtime_error("picture level \"" + level + "\" must be letters and digits only");
  return level;
}

// Returns the number of PNGs written, two per cell. The checks on regions, seeds and cells come
// before the output folder is emptied, so a picture that fails them leaves the earlier results in
// place.
int RenderPicture(const nlohmann::json& pic, const StyleInfo& st, const Palette& pal, const std::string& outRoot,
                  float fw, float fh, float ppu) {
  const std::string style = pic.at("style").get<std::string>();
  const std::string level = LevelOf(pic);
  const unsigned seed = pic.value("seed", 1u);
  const float gap = pic.value("gap", 4.f);
  ShapeContext ctx;
  // Regions are painted in order (later ones cover earlier ones); each is cut into its own cells.
  struct Region {
    int colour, cells;
    std::vector<std::unique_ptr<Shape>> shapes;
    Box box = Box::Empty();
  };
  std::vector<Region> regions;
  for (const auto& r : pic.at("regions")) {
    Region reg{r.at("colour").get<int>(), r.at("cells").get<int>(), {}, Box::Empty()};
    if (reg.colour < 2 || reg.colour > 4)
      throw std::runtime_error("picture " + style + " " + level + ": colour must be 2, 3 or 4");
    for (const auto& s : r.at("shapes")) {
      reg.shapes.push_back(MakeShape(s, ctx));
      const Box bb = reg.shapes.back()->Bounds();
      reg.box.Add(bb.x0, bb.y0);
      reg.box.Add(bb.x1, bb.y1);
    }
    regions.push_back(std::move(reg));
  }
  // Each region is stored in a byte as its index plus one, with 0 for no region, so the count has
  // to stay below 256.
  if (regions.size() > 250) throw std::runtime_error("too many regions");
  Box all = Box::Empty();
  for (const auto& r : regions) {
    all.Add(r.box.x0, r.box.y0);
    all.Add(r.box.x1, r.box.y1);
  }
  // The work is limited to the shapes' common box plus 24 pixels, clipped to the field.
  const int X0 = std::max(0, static_cast<int>(all.x0) - 24), Y0 = std::max(0, static_cast<int>(all.y0) - 24);
  const int X1 = std::min(static_cast<int>(fw), static_cast<int>(all.x1) + 24),
            Y1 = std::min(static_cast<int>(fh), static_cast<int>(all.y1) + 24);
  const int W = (X1 - X0) * kSS, H = (Y1 - Y0) * kSS;
  std::vector<std::uint8_t> region(static_cast<std::size_t>(W) * H, 0);
  for (std::size_t ri = 0; ri < regions.size(); ++ri)
    for (const auto& shape : regions[ri].shapes) {
      const Box bb = shape->Bounds();
      // The box is converted to subsamples with a little slack, so that rounding does not lose an
      // edge; the distance test decides what is really inside.
      const int sx0 = std::max(0, static_cast<int>((bb.x0 - X0) * kSS) - 2),
                sy0 = std::max(0, static_cast<int>((bb.y0 - Y0) * kSS) - 2);
      const int sx1 = std::min(W, static_cast<int>((bb.x1 - X0) * kSS) + 3),
                sy1 = std::min(H, static_cast<int>((bb.y1 - Y0) * kSS) + 3);
      for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x)
          if (shape->Dist(X0 + (x + 0.5f) / kSS, Y0 + (y + 0.5f) / kSS) < 0)
            region[static_cast<std::size_t>(y) * W + x] = static_cast<std::uint8_t>(ri + 1);
    }
  // Keep a gap along the borders between regions.
  const int g = static_cast<int>(std::lround(gap / 2 * kSS));
  std::vector<std::uint8_t> eroded(region.size(), 0);
  // Eight probes stand in for a disc of radius g, with 7/10 for the diagonal. A gap of 4 pixels
  // gives g = 6 and diagonal steps of 4; each region gives up half the gap on its own side.
  const int offs[8][2] = {{g, 0},
                          {-g, 0},
                          {0, g},
                          {0, -g},
                          {g * 7 / 10, g * 7 / 10},
                          {-g * 7 / 10, g * 7 / 10},
                          {g * 7 / 10, -g * 7 / 10},
                          {-g * 7 / 10, -g * 7 / 10}};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::uint8_t c = region[static_cast<std::size_t>(y) * W + x];
      if (!c) continue;
      bool ok = true;
      for (auto& o : offs) {
        const int qx = x + o[0], qy = y + o[1];
        // Leaving the crop counts as meeting another region, so a region clipped by the field's
        // edge is drawn back from it too.
        if (qx < 0 || qy < 0 || qx >= W || qy >= H || region[static_cast<std::size_t>(qy) * W + qx] != c) {
          ok = false;
          break;
        }
      }
      if (ok) eroded[static_cast<std::size_t>(y) * W + x] = c;
    }
  // Seeds: farthest-point start, then Lloyd relaxation on coarse samples of each region.
  std::vector<Cell> cells;
  std::vector<int> cellRegion;
  // One generator seeded from the recipe serves all regions, so the same recipe yields the same
  // cells again.
  Rng rng(seed);
  for (std::size_t ri = 0; ri < regions.size(); ++ri) {
    const int k = regions[ri].cells;
    std::vector<Vec> samples;
    for (int y = 0; y < H; y += 3 * kSS)
      for (int x = 0; x < W; x += 3 * kSS)
        if (eroded[static_cast<std::size_t>(y) * W + x] == ri + 1)
          samples.push_back({X0 + (x + 0.5f) / kSS, Y0 + (y + 0.5f) / kSS});
    // Requires four samples per cell, taken every three pixels: a region with 5 cells needs at
    // least 20 samples inside its eroded area.
    if (static_cast<int>(samples.size()) < k * 4)
      throw std::runtime_error("picture " + style + " " + level + ": region " + std::to_string(ri) +
                               " is too small for its cells");
    std::vector<Vec> seeds{samples[rng.Int(static_cast<int>(samples.size()))]};
    // Holds each sample's squared distance to its nearest seed. Only the newest seed is compared
    // in each round, as the earlier ones are already in the minimum.
    std::vector<float> md(samples.size(), 1e30f);
    while (static_cast<int>(seeds.size()) < k) {
      std::size_t bi = 0;
      for (std::size_t i = 0; i < samples.size(); ++i) {
        const float dx = samples[i].x - seeds.back().x, dy = samples[i].y - seeds.back().y;
        md[i] = std::min(md[i], dx * dx + dy * dy);
        if (md[i] > md[bi]) bi = i;
      }
      // The sample farthest from all seeds so far becomes the next one, which spreads the starting
      // points over the region.
      seeds.push_back(samples[bi]);
    }
    // Each round gives every sample to its nearest seed and moves the seeds to the mean of their
    // samples. The number of rounds is fixed, with no test for convergence.
    for (int it = 0; it < 30; ++it) {
      std::vector<double> sx(k, 0), sy(k, 0), n(k, 0);
      for (const Vec& s : samples) {
        int bi = 0;
        float bd = 1e30f;
        for (int i = 0; i < k; ++i) {
          const float dx = s.x - seeds[i].x, dy = s.y - seeds[i].y;
          if (dx * dx + dy * dy < bd) bd = dx * dx + dy * dy, bi = i;
        }
        sx[bi] += s.x, sy[bi] += s.y, n[bi] += 1;
      }
      // A seed that won no sample stays where it is, which also avoids dividing by zero.
      for (int i = 0; i < k; ++i)
        if (n[i] > 0) seeds[i] = {static_cast<float>(sx[i] / n[i]), static_cast<float>(sy[i] / n[i])};
    }
    for (const Vec& sd : seeds) {
      Cell c;
      c.colour = regions[ri].colour;
      c.sx = sd.x;
      c.sy = sd.y;
      cells.push_back(std::move(c));
      // Stored as index plus one, the same code as in the eroded map, so the two can be compared
      // directly.
      cellRegion.push_back(static_cast<int>(ri + 1));
    }
  }
  // Number the cells of each colour from top to bottom.
  {
    std::vector<int> order(cells.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      if (cells[a].colour != cells[b].colour) return cells[a].colour < cells[b].colour;
      // Seeds are grouped into bands 40 pixels high and ordered left to right within one. Heights
      // 85 and 130 fall into bands 2 and 3, giving keys of 20000 and 30000 plus x; x must stay
      // below 10000 for the band to dominate.
      const float ka = std::round(cells[a].sy / 40) * 10000 + cells[a].sx,
                  kb = std::round(cells[b].sy / 40) * 10000 + cells[b].sx;
      return ka < kb;
    });
    std::vector<Cell> sorted;
    std::vector<int> sortedRegion;
    std::map<int, int> perColour;
    for (int i : order) {
      // Each index occurs once in order, so a cell is moved out only once. The region list is
      // rebuilt in step to keep both lists parallel.
      sorted.push_back(std::move(cells[i]));
      sorted.back().number = perColour[sorted.back().colour]++;
      sortedRegion.push_back(cellRegion[i]);
    }
    cells = std::move(sorted);
    cellRegion = std::move(sortedRegion);
    for (const auto& [c, n] : perColour)
      if (st.naming != "wood" && n > 9)
        throw std::runtime_error("picture " + style + " " + level +
                                 ": more than 9 cells of one colour cannot be named");
  }
  // The ball waits at its start point (0, -1.419) before each launch: keep a disc there
  // free of cells, or the waiting ball would burst them.
  const float startX = fw / 2, startY = fh / 2 + kStartPointY * ppu, clear = kStartClearRadius * ppu;
  // Cell of every subsample: nearest seed of its colour, with a gap along the bisectors.
  std::vector<int> owner(static_cast<std::size_t>(W) * H, -1);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // This is the region's code and not a colour number, so two regions of one colour keep their
      // cells apart.
      const int col = eroded[static_cast<std::size_t>(y) * W + x];
      if (!col) continue;
      const float fx = X0 + (x + 0.5f) / kSS, fy = Y0 + (y + 0.5f) / kSS;
      // At 100 pixels per unit the disc has a radius of 50 pixels and lies 141.9 pixels below the
      // field's middle. Subsamples in it stay without an owner.
      if ((fx - startX) * (fx - startX) + (fy - startY) * (fy - startY) < clear * clear) continue;
      int b1 = -1, b2 = -1;
      float d1 = 1e30f, d2 = 1e30f;
      for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cellRegion[i] != col) continue;
        const float dx = fx - cells[i].sx, dy = fy - cells[i].sy, d = dx * dx + dy * dy;
        // The old best is handed down to second place before it is overwritten; the order of these
        // assignments matters.
        if (d < d1) d2 = d1, b2 = b1, d1 = d, b1 = i;
        else if (d < d2) d2 = d, b2 = i;
      }
      if (b1 < 0) continue;
      if (b2 >= 0) {
        const float ex = cells[b1].sx - cells[b2].sx, ey = cells[b1].sy - cells[b2].sy;
        // Distance from the point to the line midway between the two seeds. With seeds at 0 and 10
        // and the point at 3 it is (49 - 9) / 20 = 2, which a gap of 4 just keeps.
        const float sep = (d2 - d1) / (2 * std::sqrt(ex * ex + ey * ey));
        if (sep < gap / 2) continue;
      }
      owner[static_cast<std::size_t>(y) * W + x] = b1;
    }
  // Coverage crops.
  const int pad = st.look.kind == "neon" ? 18 : 6;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    int bx0 = W, by0 = H, bx1 = -1, by1 = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (owner[static_cast<std::size_t>(y) * W + x] == i)
          bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
    // Happens when no subsample is left for a seed, for instance because the start disc and the
    // gaps took them all.
    if (bx1 < 0) throw std::runtime_error("picture " + style + " " + level + ": an empty cell");
    Cell& c = cells[i];
    // Dividing by kSS gives the whole pixel that holds the subsample. With X0 = 100, bx0 = 31 and
    // a padding of 6 the crop starts at 104. Neon cells get wider padding to leave room for their
    // halo.
    c.x0 = X0 + bx0 / kSS - pad;
    c.y0 = Y0 + by0 / kSS - pad;
    c.w = (X0 + bx1 / kSS + 1 + pad) - c.x0;
    c.h = (Y0 + by1 / kSS + 1 + pad) - c.y0;
    c.cov = Map(c.w, c.h, 0);
    // Each owned subsample adds 1/9 to its pixel, so a pixel on the border ends up with partial
    // coverage and a smooth edge.
    for (int y = by0; y <= by1; ++y)
      for (int x = bx0; x <= bx1; ++x)
        if (owner[static_cast<std::size_t>(y) * W + x] == i)
          c.cov.at(X0 + x / kSS - c.x0, Y0 + y / kSS - c.y0) += 1.f / (kSS * kSS);
  }
  // Pictures and the list.
  const fs::path dir = fs::path(outRoot) / "pieces" / style / ("level" + level);
  // Removes pictures left from an earlier run whose names no longer occur. Two pictures must not
  // share a style and level, since their threads would empty and fill the same folder.
  fs::remove_all(dir);
  fs::create_directories(dir);
  nlohmann::json list = nlohmann::json::array();
  int written = 0;
  std::string firstName;
  for (const Cell& c : cells) {
    // Throws when the style lists no colour under this number.
    const Rgba col = st.colours.at(c.colour);
    std::vector<char> mask(static_cast<std::size_t>(c.w) * c.h);
    // Pixels at least half covered count as solid. The outline then follows pixel corners,
    // simplified with a tolerance of 1.2 pixels.
    for (std::size_t k = 0; k < mask.size(); ++k) mask[k] = c.cov.v[k] >= 0.5f;
    std::vector<Vec> outline = TraceOutline(mask, c.w, c.h, 1.2f);
    // The trace runs clockwise in world units (y up); hand out counter-clockwise outlines.
    std::reverse(outline.begin(), outline.end());
    nlohmann::json poly = nlohmann::json::array();
    for (const Vec& p : outline) {
      const Vec w = ToWorld(c.x0 + p.x, c.y0 + p.y, fw, fh, ppu);
      poly.push_back({R4(w.x), R4(w.y)});
    }
    // The centre of the padded crop, not the cell's seed, so a picture placed at this position
    // lines up with the outline.
    const Vec centre = ToWorld(c.x0 + c.w / 2.f, c.y0 + c.h / 2.f, fw, fh, ppu);
    // State 1 is the unpainted view and state 2 the painted one; both share the outline, position
    // and size.
    for (int state : {1, 2}) {
      // With prefix L3, the first cell of colour 2 becomes L3_2_1_1 and L3_2_2_1 under "wood"
      // naming, and Green1 and Green1_on otherwise.
      std::string name;
      if (st.naming == "wood")
        name = pic.value("prefix", "L" + level) + "_" + std::to_string(c.colour) + "_" + std::to_string(state) + "_" +
               std::to_string(c.number + 1);
      else name = std::string(ColourWord(c.colour)) + std::to_string(c.number + 1) + (state == 2 ? "_on" : "");
      if (firstName.empty()) firstName = name;
      // The seed depends on the cell but not on the state, so grain and brush lines stay put when
      // a piece changes from one view to the other.
      Canvas cv = PaintCell(c, col, state == 2, st.look, seed + c.number * 13 + c.colour * 101);
      if (!WritePng(cv, (dir / (name + ".png")).string()))
        throw std::runtime_error("cannot write " + (dir / (name + ".png")).string());
      ++written;
      // Clamps before scaling and rounds to the nearest step, so 0.5 becomes 128.
      const auto r8 = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); };
      // The "number" entry counts from 1 like the file names, while the name in "cell" counts from
      // 0.
      list.push_back({{"name", name},
                      {"file", name + ".png"},
                      {"state", state == 1 ? "normal" : "action"},
                      {"colour", c.colour},
                      {"colour_name", CellColourName(c.colour)},
                      {"rgba", {r8(col.r), r8(col.g), r8(col.b), r8(col.a)}},
                      {"hex", ToHex(col)},
                      {"number", c.number + 1},
                      {"cell", std::string("cell_") + CellColourName(c.colour) + "_" + std::to_string(c.number)},
                      {"position", {R4(centre.x), R4(centre.y)}},
                      {"size", {R4(c.w / ppu), R4(c.h / ppu)}},
                      {"pixels", {c.w, c.h}},
                      {"outline", poly}});
    }
  }
  std::string digits;
  for (char ch : firstName.substr(0, firstName.find('_')))
    if (ch >= '0' && ch <= '9') digits += ch;
  nlohmann::json doc = {
      {"style", style},
      {"level", level},
      {"title", pic.value("title", std::string())},
      {"ppu", R4(ppu)},
      {"field_size", {R4(fw / ppu), R4(fh / ppu)}},
      {"coordinates", "world units, origin at the table centre, y up; position is the centre of the piece picture"},
      {"cells_root", st.naming == "wood" ? std::string("level_cells") : "level" + digits + "_cells"},
      {"cell_count", cells.size()},
      {"pieces", list}};
  // Written after the last picture, so a list in the folder describes PNGs that have all been
  // written.
  std::ofstream out(dir / "pieces.json");
  out << doc.dump(1) << "\n";
  (void)pal;
  return written;
}

}  // namespace

// An empty set selects all pictures; otherwise it holds ids made of style and level, such as
// "a_level3" for style "a". Returns the total of files written, or throws once all threads have
// ended.
int RenderPieces(const RecipeFile& rf, const std::string& outRoot, const std::set<std::string>& only) {
  const auto& doc = rf.doc;
  const float fw = doc.at("field")[0].get<float>(), fh = doc.at("field")[1].get<float>(), ppu = doc.value("ppu", 100.f);
  std::map<std::string, StyleInfo> styles;
  for (auto it = doc.at("styles").begin(); it != doc.at("styles").end(); ++it) {
    StyleInfo s;
    s.naming = it.value().at("naming").get<std::string>();
    s.look.kind = it.value().at("look").get<std::string>();
    s.look.paper = ParseColor(it.value().value("paper", nlohmann::json("#EFE2C8")), rf.palette);
    s.look.plate = ParseColor(it.value().value("plate", nlohmann::json("#3B3027")), rf.palette);
    // JSON keys are text, so the colour numbers are converted here; a key that does not start with
    // a number throws.
    for (auto c = it.value().at("colours").begin(); c != it.value().at("colours").end(); ++c)
      s.colours[std::stoi(c.key())] = ParseColor(c.value(), rf.palette);
    styles[it.key()] = s;
  }
  // Pointers into the recipe document, which stays alive and unchanged until the threads have been
  // joined.
  std::vector<const nlohmann::json*> pics;
  for (const auto& p : doc.at("pictures")) {
    // The level is checked for unselected pictures too, so a bad name stops the run before any
    // thread starts.
    const std::string id = p.at("style").get<std::string>() + "_level" + LevelOf(p);
    if (only.empty() || only.count(id)) pics.push_back(&p);
  }
  std::mutex m;
  int total = 0;
  std::string error;
  std::vector<std::thread> threads;
  // The pointer p is captured by value because it changes with each turn of the loop; the rest is
  // shared by reference.
  for (const auto* p : pics)
    threads.emplace_back([&, p] {
      // An exception leaving a thread would end the whole program, so it is turned into text here
      // and thrown again after the join.
      try {
        const std::string style = p->at("style").get<std::string>();
        // This test also guards the lookup below: operator[] would insert a missing style, and the
        // map may only be read while threads run.
        if (!styles.count(style)) throw std::runtime_error("unknown style '" + style + "'");
        const int n = RenderPicture(*p, styles[style], rf.palette, outRoot, fw, fh, ppu);
        // The lock is taken after rendering, so pictures are made in parallel and only the
        // addition waits.
        std::lock_guard lock(m);
        total += n;
      } catch (const std::exception& e) {
        std::lock_guard lock(m);
        // A later failure replaces an earlier one, so one message is reported; the other pictures
        // still run to their end.
        error = e.what();
      }
    });
  // After the joins no thread is left, so error and total can be read without the lock.
  for (auto& t : threads) t.join();
  if (!error.empty()) throw std::runtime_error(error);
  return total;
}

}  // namespace cg
