/*
 * Keeps a node's local position and its rect's anchored position in agreement, and maps the rect
 * to world and screen space. lastWritten_ remembers the last position seen or written: when the
 * node's differs, something else moved it, and Sync turns the move into a new anchoredPosition_.
 * Apply goes the other way and writes the node from the anchors. Root canvas rects stay out of
 * both, since their size comes from the canvas. World and screen queries first apply the chain of
 * ancestors from the top down, unless told that this is done.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

bool IsRootCanvasNode(const Node* n) {
  const Canvas* c = n->GetComponent<Canvas>();
  return c && c->isRootCanvas();
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void RectTransform::Awake() {
  if (adoptOnAwake_) {
    Sync();  // authored without an anchored position: the node's pose says where it is
    return;
  }
  // Made in code: the rect starts at its anchors (anchored position zero).
  if (!written_ && node()) {
    // Marks the present position as already seen. Otherwise Apply would take it for an outside
    // move and replace the zero anchored position with it.
    lastWritten_ = Vec2(node()->localPosition());
    written_ = true;
  }
  Apply();
}

Vec2 RectTransform::AnchorReference(const UIRect& parent) const {
  // The pivot picks the point between the two anchors. A parent from x -200 with width 400,
  // anchors 0.25 and 0.75 and pivot 0 gives -200 + 400 * 0.25 = -100.
  const Vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent.min() + parent.size() * a;
}

UIRect RectTransform::ParentRect() const {
  Node* p = node() ? node()->parent() : nullptr;
  if (!p) return {};
  const RectTransform* pr = p->GetComponent<RectTransform>();
  return pr ? pr->rect() : UIRect{};
}

bool RectTransform::IsRootCanvasRect() const { return node() && IsRootCanvasNode(node()); }

// Worked out afresh through the parents on each call, so a size changed further up shows at once;
// the cost grows with depth.
UIRect RectTransform::rect() const {
  if (IsRootCanvasRect()) return RectIn({});
  return RectIn(ParentRect());
}

UIRect RectTransform::RectIn(const UIRect& p) const {
  if (IsRootCanvasRect()) {
    const Vec2 s = node()->GetComponent<Canvas>()->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  // A parent width of 400, anchors 0 and 1 and sizeDelta -20 give 380, and a centre pivot puts the
  // left edge at -190.
  const Vec2 size = p.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Sync() const {
  if (!node() || IsRootCanvasRect()) return;
  const Vec2 cur(node()->localPosition());
  // SyncIn makes the same test; doing it here saves the walk up for the parent's rect when nothing
  // moved. The comparison is exact, so it relies on the node returning the same floats it was
  // given.
  if (written_ && cur == lastWritten_) return;
  SyncIn(ParentRect());
}

void RectTransform::SyncIn(const UIRect& parent) const {
  const Vec2 cur(node()->localPosition());
  if (written_ && cur == lastWritten_) return;
  anchoredPosition_ = cur - AnchorReference(parent);
  lastWritten_ = cur;
  written_ = true;
}

void RectTransform::Apply() const {
  if (!node() || IsRootCanvasRect()) return;
  ApplyIn(ParentRect());
}

void RectTransform::ApplyIn(const UIRect& parent) const {
  if (!node() || IsRootCanvasRect()) return;
  // Takes in an outside move first; without this the write below would put the node back where it
  // was.
  SyncIn(parent);
  const Vec2 want = AnchorReference(parent) + anchoredPosition_;
  const Vec3& lp = node()->localPosition();
  // The z of the node is left as it is, and an unchanged position is not written again.
  if (lp.x != want.x || lp.y != want.y) node()->SetLocalPosition({want.x, want.y, lp.z});
  lastWritten_ = want;
  written_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1) - pivot_); }

void RectTransform::SetAnchorMin(Vec2 v) {
  // Setters sync before they change anything: a pending outside move has to be measured against
  // the old anchors and pivot, because the reference point shifts with the new ones.
  Sync();
  anchorMin_ = v;
  Apply();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  Sync();
  anchorMax_ = v;
  Apply();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}
void RectTransform::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  Sync();
  anchoredPosition_ = v;
  Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  sizeDelta_ = v;
  Apply();
}
void RectTransform::SetPlacement(Vec2 aMin, Vec2 aMax, Vec2 size, Vec2 pos) {
  // The node's own position is compared too, so a child that was moved by hand is placed again
  // although its stored values match.
  if (anchorMin_ == aMin && anchorMax_ == aMax && sizeDelta_ == size && written_ && anchoredPosition_ == pos &&
      node() && Vec2(node()->localPosition()) == lastWritten_)
    return;  // already placed so; the layout pass keeps the position in step
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  sizeDelta_ = size;
  anchoredPosition_ = pos;
  // Every placement value has just been replaced, so the old node position is recorded as seen
  // rather than synced. Otherwise Apply would read it as a move and overwrite pos.
  if (node()) lastWritten_ = Vec2(node()->localPosition());
  written_ = true;
  Apply();
}

void RectTransform::SetOffsetMin(Vec2 v) {
  Sync();
  // The opposite corner has to be read before sizeDelta_ changes. With offsets -50 and 50 and a
  // centre pivot, v = -80 gives size 130 and position -80 + 65 = -15, which leaves the upper
  // corner at 50.
  const Vec2 max = offsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = v + sizeDelta_ * pivot_;
  Apply();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Sync();
  const Vec2 min = offsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = min + sizeDelta_ * pivot_;
  Apply();
}
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  Sync();
  const UIRect p = ParentRect();
  // The anchors already supply part of the size: for 300 in a parent of 400 with anchors 0 and 1,
  // sizeDelta becomes -100. The pivot stays in place, so the rect grows or shrinks around it.
  sizeDelta_[axis] = size - p.size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
  Apply();
}

std::array<Vec3, 4> RectTransform::LocalCorners() const {
  const UIRect r = rect();
  return {Vec3(r.xMin(), r.yMin(), 0), Vec3(r.xMin(), r.yMax(), 0), Vec3(r.xMax(), r.yMax(), 0),
          Vec3(r.xMax(), r.yMin(), 0)};
}

namespace {
// Brings the root canvas pose and every rect from it down to n up to date.
void ApplyChain(const Node* n) {
  std::vector<const Node*> chain;
  for (const Node* p = n; p; p = p->parent()) chain.push_back(p);
  // The list was gathered upwards, so walking it backwards settles ancestors before the nodes
  // whose world pose depends on them.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (Canvas* c = (*it)->GetComponent<Canvas>(); c && c->isRootCanvas()) c->UpdateRootPose();
    if (const RectTransform* r = (*it)->GetComponent<RectTransform>()) r->Apply();
  }
}
}  // namespace

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  ApplyChain(node());
  auto c = LocalCorners();
  for (Vec3& p : c) p = node()->TransformPoint(p);
  return c;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  const auto w = WorldCorners();
  std::array<Vec2, 4> out{};
  Canvas* root = rootCanvas();
  // Without a root canvas the world x and y are returned unconverted.
  for (int i = 0; i < 4; ++i) out[i] = root ? root->WorldToScreen(w[i]) : Vec2(w[i]);
  return out;
}

bool RectTransform::ScreenPointToWorldPoint(Vec2 px, Vec3& world, bool applyLayout) const {
  Canvas* root = rootCanvas();
  if (!root) return false;
  if (applyLayout) ApplyChain(node());
  const Vec2 w = root->ScreenToWorld(px);
  const Vec3 p0 = node()->position();
  const Vec3 n = node()->rotation() * Vec3(0, 0, 1);
  if (std::abs(n.z) < 1e-6f) return false;
  // The node's plane satisfies dot(n, p) = dot(n, p0); this solves it for z at the x and y under
  // the pixel. An unrotated node gives z = p0.z. A normal with almost no z would divide by nearly
  // zero, hence the test above.
  const float z = (glm::dot(n, p0) - n.x * w.x - n.y * w.y) / n.z;
  world = Vec3(w.x, w.y, z);
  // world may have been written even when this returns false, so callers have to check the result.
  return Finite(world);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 px, Vec2& local, bool applyLayout) const {
  Vec3 w;
  if (!ScreenPointToWorldPoint(px, w, applyLayout)) return false;
  const Vec3 l = node()->InverseTransformPoint(w);
  // A node scaled to zero has no usable inverse, which can show up as infinite or NaN coordinates;
  // local is then left untouched.
  if (!Finite(l)) return false;
  local = Vec2(l);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 px) const {
  Vec2 l;
  return ScreenPointToLocalPoint(px, l) && rect().Contains(l);
}

Canvas* RectTransform::canvas() const { return node() ? node()->GetComponentInParent<Canvas>() : nullptr; }

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

RectTransform* EnsureRect(Node* node) {
  if (!node) return nullptr;
  if (RectTransform* r = node->GetComponent<RectTransform>()) return r;
  return node->AddComponent<RectTransform>();
}

}  // namespace engine
