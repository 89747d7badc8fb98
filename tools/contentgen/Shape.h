#pragma once
// Shapes of the painter as signed distance functions in pixels (negative inside), so
// that edges are anti-aliased analytically and bevels, strokes and glows come from the
// same distance. Built from recipe JSON: {"type": "circle", "c": [x, y], "r": 20}, …
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace cg {

struct Vec {
  float x = 0, y = 0;
};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  static Box Empty() { return {1e9f, 1e9f, -1e9f, -1e9f}; }
  void Add(float x, float y) {
    x0 = x < x0 ? x : x0;
    y0 = y < y0 ? y : y0;
    x1 = x > x1 ? x : x1;
    y1 = y > y1 ? y : y1;
  }
};

class Shape {
 public:
  virtual ~Shape() = default;
  virtual float Dist(float x, float y) const = 0;
  virtual Box Bounds() const = 0;  // conservative box of the inside
};

// Context a recipe shape may refer to (the table outline of a style, in pixels).
struct ShapeContext {
  std::vector<Vec> tableField;  // closed polygon of the playable field, canvas pixels
};

// Throws std::runtime_error naming the problem on a malformed shape.
std::unique_ptr<Shape> MakeShape(const nlohmann::json& j, const ShapeContext& ctx);
std::unique_ptr<Shape> MakePolygon(std::vector<Vec> pts);

// Points of generated outlines, also used by the cell pictures.
std::vector<Vec> StarPoints(Vec c, float rOut, float rIn, int n, float angleDeg);
std::vector<Vec> HeartPoints(Vec c, float size);

}  // namespace cg
