/*
 * Measures and places the children of rows, columns and grids, and fits a rect to its content.
 * Measuring runs up the tree: LayoutUtility asks a rect's own LayoutElement, then its layout
 * group, and a row or column puts the same question to its children. Placing runs down: SetLayout
 * reads the group's own rect, works out positions with y pointing down, and PlaceChild turns them
 * into anchored positions with y pointing up. Measured sizes are not kept between calls, so a
 * query walks nested groups again and sees the current state.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The node's first enabled T (looked up in place: layout asks for these many times a frame).
template <typename T>
T* FirstEnabled(const RectTransform* rt) {
  T* found = nullptr;
  rt->node()->ForEachComponent<T>([&found](T* t) {
    if (!found && t->enabled()) found = t;
  });
  return found;
}

const LayoutGroup* GroupOf(const RectTransform* rt) { return FirstEnabled<LayoutGroup>(rt); }
const LayoutElement* ElementOf(const RectTransform* rt) { return FirstEnabled<LayoutElement>(rt); }

// Fraction of the free space before the block along x (left to right) and y (top down).
Vec2 AlignDown(TextAnchor a) {
  // AnchorFraction counts y from the bottom, so it is flipped here: an upper-left anchor gives (0,
  // 1) there and (0, 0) here, meaning no free space before the block.
  const Vec2 f = AnchorFraction(a);
  return {f.x, 1.0f - f.y};
}

}  // namespace

namespace LayoutUtility {

float MinSize(const RectTransform* rt, int axis) {
  if (const LayoutElement* e = ElementOf(rt)) {
    const float v = axis == 0 ? e->minWidth : e->minHeight;
    // A negative field means not set and falls through to the group. Zero counts as set, so an
    // element can hold a group's minimum down to 0.
    if (v >= 0) return v;
  }
  if (const LayoutGroup* g = GroupOf(rt)) return g->MinSize(axis);
  return 0;
}

float PreferredSize(const RectTransform* rt, int axis) {
  // The minimum is a floor for whatever is found below: a minimum of 50 with a preferred 30 gives
  // 50.
  const float mn = MinSize(rt, axis);
  if (const LayoutElement* e = ElementOf(rt)) {
    const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return std::max(mn, v);
  }
  if (const LayoutGroup* g = GroupOf(rt)) return std::max(mn, g->PreferredSize(axis));
  if (Graphic* gr = FirstEnabled<Graphic>(rt)) return std::max(mn, gr->PreferredSize()[axis]);
  return mn;
}

float FlexibleSize(const RectTransform* rt, int axis) {
  if (const LayoutElement* e = ElementOf(rt)) {
    const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  if (const LayoutGroup* g = GroupOf(rt)) return g->FlexibleSize(axis);
  return 0;
}

}  // namespace LayoutUtility

// Can add a RectTransform to the node even though the method is const.
RectTransform* LayoutGroup::rectTransform() const { return EnsureRect(node()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& ch : node()->children()) {
    // A child waiting to be destroyed is still in the list; skipping it lets its siblings close
    // the gap in this pass.
    if (!ch->activeSelf() || ch->IsDestroyPending()) continue;
    RectTransform* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    // This looks at the first enabled LayoutElement, so ignoreLayout on a disabled one does not
    // take the child out.
    const LayoutElement* e = ElementOf(rt);
    if (e && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, Vec2 pos, Vec2 size) {
  // With both anchors on the upper-left corner, sizeDelta is the size itself and the anchored
  // position is the pivot's offset from that corner. For pos (10, 20), size (100, 40) and a centre
  // pivot that is (60, -40).
  const Vec2 p = child->pivot();
  child->SetPlacement({0, 1}, {0, 1}, size, {pos.x + size.x * p.x, -pos.y - size.y * (1 - p.y)});
}

// ---- row / column ----

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform* c, int axis, int kind) const {
  // kind is 0 for minimum, 1 for preferred, 2 for flexible. On an axis the group does not control,
  // the child's present size serves as both minimum and preferred, and it takes no share of spare
  // space.
  if (!Controls(axis)) return kind == 2 ? 0 : c->rect().size()[axis];
  switch (kind) {
    case 0: return LayoutUtility::MinSize(c, axis);
    case 1: return LayoutUtility::PreferredSize(c, axis);
    default: return LayoutUtility::FlexibleSize(c, axis);
  }
}

// Along the group's direction sizes add up; across it the largest child counts. Three children of
// 100 with spacing 10 and padding 5 on both sides ask for 300 + 20 + 10 = 330. Flexible values are
// weights, not lengths, so they return before spacing and padding are added. Without children the
// result is the padding.
float HorizontalOrVerticalLayoutGroup::Total(int axis, int kind) const {
  const auto kids = LayoutChildren();
  const bool along = axis == (vertical_ ? 1 : 0);
  float t = 0;
  for (const RectTransform* c : kids) {
    const float v = ChildSize(c, axis, kind);
    t = along ? t + v : std::max(t, v);
  }
  if (kind == 2) return t;
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  if (along && kids.size() > 1) t += spacing * static_cast<float>(kids.size() - 1);
  return t + pad;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return Total(axis, 0); }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const { return Total(axis, 1); }
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const { return Total(axis, 2); }

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  const auto kids = LayoutChildren();
  if (kids.empty()) return;
  const UIRect r = rectTransform()->rect();
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const Vec2 inner(r.width - padding.horizontal(), r.height - padding.vertical());
  const Vec2 start(padding.left, padding.top);
  const Vec2 align = AlignDown(childAlignment);
  const std::size_t n = kids.size();

  // Main axis: sizes, then slots.
  std::vector<float> mins(n), prefs(n), flexes(n), sizes(n), slots(n);
  float sumMin = 0, sumPref = 0, sumFlex = 0;
  for (std::size_t i = 0; i < n; ++i) {
    mins[i] = ChildSize(kids[i], main, 0);
    // Keeping preferred at or above minimum means sumPref is not below sumMin, which the
    // interpolation below relies on.
    prefs[i] = std::max(mins[i], ChildSize(kids[i], main, 1));
    flexes[i] = ChildSize(kids[i], main, 2);
    if (Expands(main)) flexes[i] = std::max(flexes[i], 1.0f);
    sumMin += mins[i], sumPref += prefs[i], sumFlex += flexes[i];
  }
  const float avail = inner[main] - spacing * static_cast<float>(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    if (Controls(main)) {
      if (avail < sumPref) {
        // Too little room for the preferred sizes: children shrink towards their minimums by the
        // same fraction. Minimums 50 and 50, preferred 100 and 200 and 200 available give t = 0.5
        // and sizes 75 and 125. Below sumMin, t stays 0 and the children overflow. Equal sums
        // would divide by zero, hence the test.
        const float t = sumPref > sumMin ? std::clamp((avail - sumMin) / (sumPref - sumMin), 0.0f, 1.0f) : 0.0f;
        sizes[i] = mins[i] + (prefs[i] - mins[i]) * t;
      } else {
        // Spare room is shared by flexible weight: 90 over weights 1 and 2 adds 30 and 60. With no
        // weights it stays free and goes to the alignment.
        sizes[i] = prefs[i] + (sumFlex > 0 ? (avail - sumPref) * flexes[i] / sumFlex : 0.0f);
      }
      slots[i] = sizes[i];
    } else {
      sizes[i] = prefs[i];
      slots[i] = sizes[i];
    }
  }
  // Children whose size is not controlled keep it; their slots grow by equal parts instead, and
  // the child is aligned inside its slot further down.
  if (!Controls(main) && Expands(main)) {
    const float surplus = avail - sumPref;
    if (surplus > 0)
      for (float& s : slots) s += surplus / static_cast<float>(n);
  }
  float used = spacing * static_cast<float>(n - 1);
  for (float s : slots) used += s;
  // Clamped at zero so that an overflowing row starts at the padding edge and runs out at the far
  // end, whatever the alignment.
  float pos = start[main] + std::max(0.0f, inner[main] - used) * align[main];

  for (std::size_t i = 0; i < n; ++i) {
    RectTransform* c = kids[i];
    // Cross axis.
    float csize;
    if (Controls(cross)) {
      const float mn = ChildSize(c, cross, 0);
      const float pf = std::max(mn, ChildSize(c, cross, 1));
      const float fx = ChildSize(c, cross, 2);
      // A flexible or expanded child fills the inner size, though not below its minimum. Others
      // stop at their preferred size: inner 80 with minimum 20 and preferred 50 gives 50. pf was
      // raised to mn above because std::clamp needs ordered bounds.
      csize = (fx > 0 || Expands(cross)) ? std::max(mn, inner[cross]) : std::clamp(inner[cross], mn, pf);
    } else {
      csize = c->rect().size()[cross];
    }
    Vec2 p, s;
    p[main] = pos + (slots[i] - sizes[i]) * align[main];
    s[main] = sizes[i];
    p[cross] = start[cross] + (inner[cross] - csize) * align[cross];
    s[cross] = csize;
    PlaceChild(c, p, s);
    pos += slots[i] + spacing;
  }
}

// ---- grid ----

void GridLayoutGroup::GridShape(int n, float width, int& columns, int& rows) const {
  // columns stays at least 1 even for an empty grid, since rows and cell positions are found by
  // dividing by it.
  columns = 1;
  if (n <= 0) {
    rows = 0;
    return;
  }
  const int cc = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: columns = cc; break;
    // Rounds up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
    case GridConstraint::FixedRowCount: columns = (n + cc - 1) / cc; break;
    case GridConstraint::Flexible: {
      const float step = cellSize.x + spacing.x;
      // k columns have k - 1 gaps, so one extra gap is added before dividing by the step. Inner
      // width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps
      // rounding from losing a column that fits exactly.
      const float avail = width - padding.horizontal() + spacing.x + 0.001f;
      columns = step > 0 ? std::max(1, static_cast<int>(std::floor(avail / step))) : n;
      break;
    }
  }
  columns = std::max(1, std::min(columns, n));
  rows = (n + columns - 1) / columns;
}

// Cells have a fixed size, so the grid has nothing to give up below its preferred size.
float GridLayoutGroup::MinSize(int axis) const { return PreferredSize(axis); }

float GridLayoutGroup::PreferredSize(int axis) const {
  const int n = static_cast<int>(LayoutChildren().size());
  int cols = 0, rows = 0;
  // A flexible grid asks for a near-square width, 4 columns for 10 children, and not one based on
  // its current width. A fitter that sets the width from this therefore gets the same answer next
  // time. The height does depend on the current width, through the row count.
  if (axis == 0 && constraint == GridConstraint::Flexible)
    cols = n > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))) : 0;
  else GridShape(n, rectTransform()->rect().width, cols, rows);
  if (axis == 0) return padding.horizontal() + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  return padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
  const auto kids = LayoutChildren();
  if (kids.empty()) return;
  const UIRect r = rectTransform()->rect();
  int cols = 1, rows = 1;
  GridShape(static_cast<int>(kids.size()), r.width, cols, rows);
  const Vec2 block(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
  const Vec2 inner(r.width - padding.horizontal(), r.height - padding.vertical());
  const Vec2 align = AlignDown(childAlignment);
  // The free space may be negative here: a centred block of 320 in 300 starts 10 before the
  // padding edge and sticks out equally at both ends.
  const Vec2 start(padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    PlaceChild(kids[i], start + Vec2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)), cellSize);
  }
}

// ---- content size fitter ----

void ContentSizeFitter::SetLayout() {
  RectTransform* rt = EnsureRect(node());
  const FitMode modes[2] = {horizontalFit, verticalFit};
  // Width goes first because a flexible grid's preferred height counts rows at the width just set.
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    const float size =
        modes[axis] == FitMode::MinSize ? LayoutUtility::MinSize(rt, axis) : LayoutUtility::PreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace engine
