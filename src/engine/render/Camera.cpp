/*
 * Chooses the camera a world is drawn with and turns its node's pose and size into an affine map
 * between world units and pixels. Enabled cameras sit in the world's RenderService, and that list
 * is what the choice walks. WorldToScreen and ScreenToWorld both start from View, so they agree
 * with what it maps. ApplyFit overwrites orthographicSize, so it has to run before View for a
 * fitted rect to count.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace engine {

Camera* Camera::Main(World& world) {
  Camera* best = nullptr;
  bool bestTagged = false;
  const RenderService* service = world.FindService<RenderService>();
  if (!service) return nullptr;  // no camera was ever enabled
  for (Camera* c : service->cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    const bool tagged = c->node()->CompareTag("MainCamera");
    // Ties of tag and depth: the first made.
    if (!best || (tagged && !bestTagged) ||
        (tagged == bestTagged &&
         (c->depth < best->depth || (c->depth == best->depth && c->InstanceId() < best->InstanceId())))) {
      best = c;
      bestTagged = tagged;
    }
  }
  return best;
}

void Camera::OnEnable() { world().Service<RenderService>().Add(this); }
void Camera::OnDisable() {
  if (auto* s = world().FindService<RenderService>()) s->Remove(this);
}

float Camera::FitSize(const WorldRect& rect, Vec2 cameraPos, float aspect) {
  // Written as a negation so that NaN falls back to 1 along with zero and negative values.
  if (!(aspect > 0)) aspect = 1;
  const Vec2 half = rect.size * 0.5f;
  // Farthest extent of the rect from the camera, on each axis.
  const float dx = std::abs(rect.center.x - cameraPos.x) + std::abs(half.x);
  const float dy = std::abs(rect.center.y - cameraPos.y) + std::abs(half.y);
  // The larger need wins: a 16 by 9 rect centred on the camera has dy 4.5 and dx 8, so at aspect
  // 4/3 the width asks for 6 and the size is 6. The floor keeps an empty rect from giving size 0.
  return std::max({dy, dx / aspect, 1e-4f});
}

void Camera::ApplyFit(float aspect) {
  if (!fitRect || !node()) return;
  const Vec3 p = node()->position();
  orthographicSize = FitSize(*fitRect, {p.x, p.y}, aspect);
}

ViewTransform Camera::View(int width, int height) const {
  ViewTransform v;
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  const float s = height / (2.0f * size);  // pixels per world unit
  Vec2 pos{0, 0};
  float roll = 0;  // radians about z
  if (node()) {
    const Vec3 p = node()->position();
    pos = {p.x, p.y};
    const Vec3 r = node()->TransformDirection({1, 0, 0});
    roll = std::atan2(r.y, r.x);
  }
  // pixel = centre + s * R(-roll) * (world - pos), with y flipped.
  const float c = std::cos(-roll), sn = std::sin(-roll);
  // Without roll, 800 by 600 pixels at size 5 give s = 60, so a camera at the origin maps world
  // (1, 1) to pixel (460, 240).
  v.a = s * c;
  v.c = -s * sn;
  v.b = -s * sn;
  v.d = -s * c;
  v.tx = width * 0.5f - (v.a * pos.x + v.c * pos.y);
  v.ty = height * 0.5f - (v.b * pos.x + v.d * pos.y);
  v.scale = s;
  return v;
}

Vec2 Camera::WorldToScreen(Vec3 world, int width, int height) const {
  return View(width, height).Apply({world.x, world.y});
}

Vec3 Camera::ScreenToWorld(Vec2 pixel, int width, int height) const {
  const ViewTransform v = View(width, height);
  // This works out to -s * s whatever the roll, so it vanishes only with the scale, as for a
  // viewport of height 0, where no inverse exists.
  const float det = v.a * v.d - v.b * v.c;
  if (std::abs(det) < 1e-12f) return {0, 0, 0};
  const float px = pixel.x - v.tx, py = pixel.y - v.ty;
  return {(v.d * px - v.c * py) / det, (-v.b * px + v.a * py) / det, 0};
}

WorldRect Camera::VisibleRect(int width, int height) const {
  WorldRect r;
  const Vec3 p = node() ? node()->position() : Vec3{0, 0, 0};
  r.center = {p.x, p.y};
  const float h = 2 * orthographicSize;
  r.size = {height > 0 ? h * width / static_cast<float>(height) : h, h};
  return r;
}

}  // namespace engine
