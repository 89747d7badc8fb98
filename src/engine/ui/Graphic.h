#pragma once
// Base of everything the UI draws (images, texts): a colour, whether it catches
// pointer hits, and the mesh it puts into its rect. The UI draws graphics in
// hierarchy order within their canvas, multiplying their colour's alpha by the
// canvas groups above them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Renderer;
class RectTransform;
class Canvas;
class Texture;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The canvas the graphic is drawn on (nearest canvas above it).
  Canvas* canvas() const;

  // Builds the triangles for the current rect, in local coordinates.
  virtual void PopulateMesh(UIMesh& mesh) const = 0;
  // The texture the mesh samples (null: plain colour).
  virtual Texture* mainTexture() const { return nullptr; }
  // Whether a point in the node's local plane hits the graphic (inside the rect).
  virtual bool HitsLocalPoint(Vec2 local) const;
  // Natural size in canvas units for layouts (0 where it has none).
  virtual Vec2 PreferredSize() const { return {0, 0}; }

  // Draws the graphic with the alpha of the groups above it.
  virtual void Draw(Renderer& renderer, float groupAlpha);

  void Awake() override;

 protected:
  // Reads "color" and "raycastTarget".
  void ReadGraphicFields(FieldReader& f);
  // Sends a local mesh to the renderer through the node's transform and the canvas.
  void DrawMesh(Renderer& renderer, const UIMesh& mesh, Texture* texture, float groupAlpha) const;
};

}  // namespace engine
