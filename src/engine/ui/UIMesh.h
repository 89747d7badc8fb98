#pragma once
// Triangles a graphic draws, in its node's local plane: positions, texture coordinates
// (0..1 across the whole texture, v down) and colours.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int AddVertex(Vec2 p, Vec2 uv, Color c) {
    vertices.push_back({p, uv, c});
    return static_cast<int>(vertices.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  // An axis-aligned quad from min to max with the texture region uvMin..uvMax
  // (uvMin at the lower-left corner of the quad).
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c) {
    const int i0 = AddVertex(min, uvMin, c);
    const int i1 = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, c);
    const int i2 = AddVertex(max, uvMax, c);
    const int i3 = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, c);
    AddTriangle(i0, i1, i2);
    AddTriangle(i2, i3, i0);
  }
  // Total area of the triangles (positive whatever their winding).
  float Area() const {
    float a = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vec2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position,
                 r = vertices[indices[i + 2]].position;
      const float cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
      a += cross < 0 ? -cross * 0.5f : cross * 0.5f;
    }
    return a;
  }
};

}  // namespace engine
