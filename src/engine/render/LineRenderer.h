#pragma once
// Draws a polyline as a triangle strip: width and colour run from the start values to
// the end values along the line's length; numCapVertices > 0 rounds both ends. Points
// are in world space (or the node's space with useWorldSpace off). The strip is built
// once per change and only transformed per frame, so hundreds of strokes stay cheap.
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class LineRenderer : public RendererComponent {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int numCapVertices = 0;
  // Kept for authored data; joins are mitred (with a length limit) whatever its value.
  int numCornerVertices = 0;
  bool useWorldSpace = true;
  BlendMode blendMode = BlendMode::Alpha;

  // Points.
  void SetPositions(const std::vector<Vec3>& points);
  void SetPosition(int index, const Vec3& p);  // out of range: nothing
  void AddPosition(const Vec3& p);
  void SetPositionCount(int count);  // grows with copies of the last point (or zeros)
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int index) const;
  const std::vector<Vec3>& positions() const { return points_; }

  // Changing a width or colour field directly needs this to rebuild the strip.
  void MarkDirty() { dirty_ = true; }
  void SetWidth(float start, float end);
  void SetColors(const Color& start, const Color& end);

  // Template fields: order, startWidth, endWidth, startColor, endColor, points, useWorldSpace.
  void ReadFields(FieldReader& f) override;
  bool IsVisible() const override;
  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2& min, Vec2& max) const override;
  bool LookKey(std::uint64_t& key) const override;

  // The strip in line space (for tests and tools): triangles as index triples.
  const std::vector<SDL_Vertex>& meshVertices();
  const std::vector<int>& meshIndices();

 private:
  void Rebuild();
  bool NeedsRebuild() const;
  std::vector<Vec3> points_;
  std::vector<SDL_Vertex> mesh_;  // positions in line space
  std::vector<int> indices_;
  Vec2 boundsMin_{0, 0}, boundsMax_{0, 0};
  bool dirty_ = true;
  std::uint64_t changes_ = 0;  // every change of the points or the look
  // Field values the mesh was built with.
  float builtStartWidth_ = -1, builtEndWidth_ = -1;
  Color builtStart_, builtEnd_;
  int builtCaps_ = -1;
};

}  // namespace engine
