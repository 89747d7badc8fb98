#pragma once
// Keeps the interface in a portrait column on any screen: a node with this component
// becomes a column centred in its parent, as tall as the parent and at most 9/16 of that
// height wide, so on a landscape window the layout keeps its authored portrait shape (the
// table's width) while whatever lies outside the column (the style's background, the
// table's surround) fills the rest. On a screen as narrow as 9 : 16 or narrower the
// column is the whole parent. On a canvas root with a scaler it also makes the scaler
// follow the height on wide screens, so the column is 1080 layout units wide there.
// With fitHeight the column is also no taller than 16/9 of its width: a 9 : 16 box
// centred in the parent, which is where the table is drawn at any aspect, so what sits
// in it keeps its place over the table on tall screens as well.
#include "engine/core/Component.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

class PortraitColumn : public engine::Component {
 public:
  // The widest shape the column takes: width over height.
  static constexpr float kAspect = 1080.0f / 1920.0f;

  bool fitHeight = false;

  // The column's width inside a parent of this size.
  static float ColumnWidth(float parentWidth, float parentHeight);
  // How a canvas scaler follows a screen so that a 1080 × 1920 layout fits it: by width
  // on screens as narrow as 9 : 16 or narrower, by height on wider ones.
  static float FitMatch(float screenWidth, float screenHeight);

  // Places the node now (it is also placed every frame before drawing).
  void Place();

  void Awake() override { Place(); }
  void Update() override { Place(); }
  void LateUpdate() override { Place(); }
  void ReadFields(engine::FieldReader& f) override;
};
