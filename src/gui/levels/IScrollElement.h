#pragma once
// What a carousel element does: show one data item and redraw itself. A component on
// the carousel's element template implements it.
class HorizontalScroll;

class IScrollElement {
 public:
  virtual ~IScrollElement() = default;
  // Show data item _index of the carousel's items.
  virtual void SetElement(int _index, HorizontalScroll* _parentScroll) = 0;
  virtual void UpdateView() = 0;
};
