/*
 * Works out where a canvas lies on the screen and converts between world points and pixels.
 * CurrentView is the core: it builds a camera or overlay mapping from the root canvas, and the
 * conversions and UpdateRootPose use its result. Nested canvases climb to the root for view and
 * scale, so a whole tree shares one mapping.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
unsigned long long g_enableSerial = 0;
}

bool Canvas::isRootCanvas() const {
  Node* p = node() ? node()->parent() : nullptr;
  return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
  Canvas* top = const_cast<Canvas*>(this);
  // There is no early exit: the last canvas found on the way up is the topmost.
  for (Node* p = node() ? node()->parent() : nullptr; p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>()) top = c;
  return top;
}

int Canvas::EffectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  // isRootCanvas was false, so a parent node exists. The recursion climbs until a canvas overrides
  // sorting or is the root.
  Canvas* parent = node()->parent()->GetComponentInParent<Canvas>();
  return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  const CanvasScaler* scaler = root->node() ? root->node()->GetComponent<CanvasScaler>() : nullptr;
  if (!scaler) return 1;
  return scaler->ComputeScale(Screen::Of(root->world()).size());
}

Vec2 Canvas::size() const { return Screen::Of(world()).size() / scaleFactor(); }

Canvas::View Canvas::CurrentView() const {
  const Canvas* root = rootCanvas();
  const Screen& screen = Screen::Of(root->world());
  const int w = screen.width(), h = screen.height();
  View v;
  if (root->renderMode == CanvasRenderMode::ScreenSpaceCamera) {
    Camera* cam = root->worldCamera ? root->worldCamera.Get() : Camera::Main(root->world());
    if (cam && cam->node()) {
      const ViewTransform t = cam->View(w, h);
      const float det = t.a * t.d - t.b * t.c;
      if (det != 0 && t.scale > 0) {
        v.camera = true;
        v.a = t.a, v.b = t.b, v.c = t.c, v.d = t.d, v.tx = t.tx, v.ty = t.ty;
        v.pixelsPerUnit = t.scale;
        // Solves M * world + t = screen centre. With a = 100, d = -100, b = c = 0, w = 1080 and tx
        // = 440, px is 100 and the centre's x is -10000 / -10000 = 1.
        const float px = w * 0.5f - t.tx, py = h * 0.5f - t.ty;
        v.centerWorld = {(t.d * px - t.c * py) / det, (-t.b * px + t.a * py) / det};
        v.roll = cam->node()->rotation();
        return v;
      }
    }
  }
  // Overlay placement flips y alone: on a screen 1920 high, world y 0 maps to pixel 1920 and world
  // y 1920 to pixel 0.
  v.d = -1;
  v.ty = static_cast<float>(h);
  v.centerWorld = {w * 0.5f, h * 0.5f};
  return v;
}

Canvas::ScreenMap Canvas::ScreenMapping() const {
  const View v = CurrentView();
  return {v.a, v.b, v.c, v.d, v.tx, v.ty};
}

Vec2 Canvas::WorldToScreen(const Vec3& p) const { return ScreenMapping().Apply(p); }

Vec2 Canvas::ScreenToWorld(Vec2 px) const {
  const View v = CurrentView();
  const float det = v.a * v.d - v.b * v.c;
  const float x = px.x - v.tx, y = px.y - v.ty;
  return {(v.d * x - v.c * y) / det, (-v.b * x + v.a * y) / det};
}

void Canvas::UpdateRootPose() {
  if (!node() || !isRootCanvas()) return;
  const View v = CurrentView();
  // A scale factor of 2 at 100 pixels per world unit gives 0.02.
  const float unit = scaleFactor() / v.pixelsPerUnit;  // world units per canvas unit
  Node* n = node();
  const Vec3 pos(v.centerWorld, 0);
  // The pose is written just where it differs, so a canvas already in place leaves its node
  // untouched.
  if (n->position() != pos) n->SetPosition(pos);
  if (n->rotation() != v.roll) n->SetRotation(v.roll);
  Vec3 parentScale(1);
  if (n->parent()) parentScale = n->parent()->lossyScale();
  Vec3 s(unit, unit, 1);
  // Dividing by the parent's scale cancels it out; a zero scale cannot be cancelled, so the plain
  // unit is kept then.
  if (parentScale.x != 0 && parentScale.y != 0) s = Vec3(unit / parentScale.x, unit / parentScale.y, 1);
  if (n->localScale() != s) n->SetLocalScale(s);
}

void Canvas::OnEnable() {
  EnsureRect(node());
  // Taken anew on each enable, so a canvas switched off and on gets a later serial than those
  // enabled before.
  enableSerial_ = ++g_enableSerial;
  world().Service<UISystem>().RegisterCanvas(this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = world().FindService<UISystem>()) ui->UnregisterCanvas(this);
}

}  // namespace engine
