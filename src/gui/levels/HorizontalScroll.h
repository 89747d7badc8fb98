#pragma once
// A horizontal carousel with a few recycled elements: data items stand in slots
// spaceDistance apart, the centre slot at offset. Dragging moves the row with inertia;
// elements that leave one end are moved to the other and shown the next item; at rest
// the row snaps to the nearest slot; the element nearest the centre is scaled up and its
// item reported through ChangeCenterElement.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

class IScrollElement;
namespace engine {
class RectTransform;
class Template;
}  // namespace engine

class HorizontalScroll : public engine::Component, public engine::PointerHandler {
 public:
  // ---- settings ----
  std::shared_ptr<engine::Template> elementPrefab;
  int countCreatedElements = 5;
  engine::Vec2 offset{0, 0};
  float spaceDistance = 450;
  float tresholdValueChangeScale = 100;
  float minScale = 1;
  float maxScale = 1.2f;
  float swipeSpeed = 1;
  float minInput = 1;
  float inertia = 0.2f;

  // ---- state ----
  float dragInput = 0;
  int countElements = 0;
  // Data index shown by each created element, same order as CreatedElements().
  std::vector<int> indexesElements;
  engine::Event<int> ChangeCenterElement;

  void ShowElements(int _count, int _startIndexElement = 0);
  void SetStartIndexElement(int _index);
  int IndexCenterElement() const { return indexCenterElement_; }
  void IndexCenterElement(int value);
  // The element rectangles, left to right.
  const std::vector<engine::RectTransform*>& CreatedElements() const { return elements_; }

  // One frame of the carousel (run by Update with the frame time).
  void Step(float frameSeconds);

  unsigned pointerEvents() const override;
  void OnDrag(engine::PointerEvent& e) override;

  void OnEnable() override;
  void Update() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  float SlotX(float k) const { return offset.x + k * spaceDistance; }
  void Place(engine::RectTransform* r, float x);
  void Show(std::size_t element, int dataIndex);
  IScrollElement* ElementOf(engine::RectTransform* r) const;
  void Snap(float frameSeconds);

  std::vector<engine::RectTransform*> elements_;
  int indexCenterElement_ = 0;
};
