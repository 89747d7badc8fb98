/*
 * Gives each graphic a rect and turns its local mesh into screen triangles on the CPU. Draw has
 * the subclass fill the mesh, and DrawMesh moves each vertex from local to world space, then to
 * pixels through the root canvas's mapping.
 */
#include "engine/ui/Graphic.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { EnsureRect(node()); }

RectTransform* Graphic::rectTransform() const { return EnsureRect(node()); }

Canvas* Graphic::canvas() const { return node() ? node()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::HitsLocalPoint(Vec2 local) const { return rectTransform()->rect().Contains(local); }

void Graphic::Draw(Renderer& renderer, float groupAlpha) {
  UIMesh mesh;
  PopulateMesh(mesh);
  DrawMesh(renderer, mesh, mainTexture(), groupAlpha);
}

void Graphic::DrawMesh(Renderer& renderer, const UIMesh& mesh, Texture* texture, float groupAlpha) const {
  if (mesh.indices.empty()) return;
  Canvas* c = canvas();
  Canvas* root = c ? c->rootCanvas() : nullptr;
  // Without a canvas above there is no mapping to pixels, so nothing is drawn.
  if (!root) return;
  const Mat4 m = node()->localToWorld();
  const Canvas::ScreenMap map = root->ScreenMapping();
  std::vector<SDL_Vertex> out;
  out.reserve(mesh.vertices.size());
  for (const UIVertex& v : mesh.vertices) {
    const Vec3 w = Vec3(m * Vec4(v.position, 0, 1));
    const Vec2 px = map.Apply(w);
    Color col = v.color;
    col.a *= groupAlpha;
    out.push_back(SDL_Vertex{SDL_FPoint{px.x, px.y}, ToSdlColor(col), SDL_FPoint{v.uv.x, v.uv.y}});
  }
  // The vertices keep their order, so the mesh's indices still fit.
  renderer.DrawGeometry(texture, out, mesh.indices);
}

}  // namespace engine
