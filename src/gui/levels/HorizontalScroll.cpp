#include "gui/levels/HorizontalScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "gui/GuiSupport.h"
#include "gui/levels/IScrollElement.h"

namespace {

float X(const engine::RectTransform* r) { return r->anchoredPosition().x; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

IScrollElement* HorizontalScroll::ElementOf(engine::RectTransform* r) const {
  return r ? r->node()->GetComponent<IScrollElement>() : nullptr;
}

void HorizontalScroll::Place(engine::RectTransform* r, float x) { r->SetAnchoredPosition({x, offset.y}); }

void HorizontalScroll::Show(std::size_t element, int dataIndex) {
  indexesElements[element] = dataIndex;
  if (IScrollElement* e = ElementOf(elements_[element])) e->SetElement(dataIndex, this);
}

void HorizontalScroll::IndexCenterElement(int value) {
  indexCenterElement_ = value;
  ChangeCenterElement.Invoke(value);
}

void HorizontalScroll::ShowElements(int _count, int _startIndexElement) {
  // A new showing replaces the elements of the last one.
  for (engine::RectTransform* r : elements_)
    if (r) r->node()->Destroy();
  elements_.clear();
  indexesElements.clear();
  dragInput = 0;
  countElements = std::max(0, _count);
  const int n = std::min(countCreatedElements, countElements);
  if (n > 0 && !elementPrefab) {
    engine::LogError("carousel '" + node()->name() + "': no element template; nothing is shown");
    return;
  }
  for (int i = 0; i < n; ++i) {
    engine::Node* e = elementPrefab->Instantiate(node());
    if (!e) break;
    engine::RectTransform* r = e->GetComponent<engine::RectTransform>();
    if (!r) r = e->AddComponent<engine::RectTransform>();
    elements_.push_back(r);
    indexesElements.push_back(i);
    Place(r, SlotX(static_cast<float>(i)));
    Show(elements_.size() - 1, i);
  }
  IndexCenterElement(0);
  if (_startIndexElement > 0) SetStartIndexElement(_startIndexElement);
}

void HorizontalScroll::SetStartIndexElement(int _index) {
  const int n = static_cast<int>(elements_.size());
  if (n == 0 || countElements == 0) return;
  // An index past the items stands for the last one.
  const int index = std::clamp(_index, 0, countElements - 1);
  // Data item of the first element; element j shows first + j at slot (first + j − index).
  int first = 0;
  if (index == 1) first = 0;
  else if (index == countElements - 1) first = index - n;
  else if (index == countElements - 2) first = index - n + 1;
  else first = index - 2;
  // Few items (or an index near an end) would put items outside 0..count − 1 in the row.
  first = std::clamp(first, 0, countElements - n);
  for (int j = 0; j < n; ++j) {
    Place(elements_[j], SlotX(static_cast<float>(first + j - index)));
    Show(static_cast<std::size_t>(j), first + j);
  }
  IndexCenterElement(index);
}

void HorizontalScroll::Step(float frameSeconds) {
  if (elements_.empty()) return;
  const int n = static_cast<int>(elements_.size());
  // a. The row's left end came in: the last element goes before the first.
  if (X(elements_.front()) > SlotX(0.9f - 2.0f) && indexesElements.front() != 0 && n > 1) {
    const float x = X(elements_.front()) - spaceDistance;
    const int data = indexesElements.front() - 1;
    std::rotate(elements_.rbegin(), elements_.rbegin() + 1, elements_.rend());
    std::rotate(indexesElements.rbegin(), indexesElements.rbegin() + 1, indexesElements.rend());
    Place(elements_.front(), x);
    Show(0, data);
  }
  // b. The row's right end came in: the first element goes after the last.
  if (X(elements_.back()) < SlotX(2.0f - 0.9f) && indexesElements.back() != countElements - 1 && n > 1) {
    const float x = X(elements_.back()) + spaceDistance;
    const int data = indexesElements.back() + 1;
    std::rotate(elements_.begin(), elements_.begin() + 1, elements_.end());
    std::rotate(indexesElements.begin(), indexesElements.begin() + 1, indexesElements.end());
    Place(elements_.back(), x);
    Show(elements_.size() - 1, data);
  }
  // c. Nearer the centre is bigger.
  for (engine::RectTransform* r : elements_) {
    const float t = std::min(std::fabs(offset.x - X(r)) / tresholdValueChangeScale, 1.0f);
    const float s = maxScale - t * (maxScale - minScale);
    r->node()->SetLocalScale({s, s, s});
  }
  // d. Move by the drag; the row never leaves its end slots.
  for (int j = 0; j < n; ++j) {
    engine::RectTransform* r = elements_[j];
    float x = X(r) + dragInput;
    if (x > SlotX(static_cast<float>(j))) x = SlotX(static_cast<float>(j));
    if (x < SlotX(static_cast<float>(j + 1 - n))) x = SlotX(static_cast<float>(j + 1 - n));
    Place(r, x);
  }
  // e., f. The drag dies down; a small one stops and the row snaps.
  if (dragInput != 0) dragInput += (0 - dragInput) * Clamp01(inertia);
  bool snap = true;
  if (std::fabs(dragInput) < minInput) dragInput = 0;
  else if (dragInput != 0) snap = false;
  if (snap) Snap(frameSeconds);
  // h. The element nearest the centre names the centre item.
  std::size_t best = 0;
  for (std::size_t j = 1; j < elements_.size(); ++j)
    if (std::fabs(offset.x - X(elements_[j])) < std::fabs(offset.x - X(elements_[best]))) best = j;
  if (indexesElements[best] != indexCenterElement_) IndexCenterElement(indexesElements[best]);
}

void HorizontalScroll::Snap(float frameSeconds) {
  // Nearest slot of the first element, halves to the even neighbour.
  const float c = std::nearbyint((X(elements_.front()) - offset.x) / spaceDistance);
  const float target0 = c * spaceDistance + offset.x;
  if (X(elements_.front()) == target0) return;
  const float k = Clamp01(frameSeconds * 5.0f);
  for (std::size_t j = 0; j < elements_.size(); ++j) {
    const float target = target0 + static_cast<float>(j) * spaceDistance;
    const float x = X(elements_[j]);
    Place(elements_[j], x + (target - x) * k);
  }
}

unsigned HorizontalScroll::pointerEvents() const { return gui::kDragEvents; }

void HorizontalScroll::OnDrag(engine::PointerEvent& e) {
  const float width = static_cast<float>(engine::Screen::Of(world()).width());
  dragInput = swipeSpeed * (e.delta.x / width);
}

void HorizontalScroll::OnEnable() {
  for (engine::RectTransform* r : elements_)
    if (IScrollElement* e = ElementOf(r)) e->UpdateView();
}

void HorizontalScroll::Update() { Step(static_cast<float>(world().time().delta)); }

void HorizontalScroll::ReadFields(engine::FieldReader& f) {
  elementPrefab = f.Resource<engine::Template>("elementPrefab");
  countCreatedElements = f.Int("countCreatedElements", countCreatedElements);
  offset = f.Vec2("offset", offset);
  spaceDistance = f.Float("spaceDistance", spaceDistance);
  tresholdValueChangeScale = f.Float("tresholdValueChangeScale", tresholdValueChangeScale);
  minScale = f.Float("minScale", minScale);
  maxScale = f.Float("maxScale", maxScale);
  swipeSpeed = f.Float("swipeSpeed", swipeSpeed);
  minInput = f.Float("minInput", minInput);
  inertia = f.Float("inertia", inertia);
}
