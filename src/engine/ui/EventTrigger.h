#pragma once
// A component that forwards pointer notifications of its element to callbacks added at
// run time, in the order they were added; it takes only the kinds it has entries for.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class EventTrigger : public Component, public PointerHandler {
 public:
  using Callback = std::function<void(PointerEvent&)>;
  struct Entry {
    PointerEventType type;
    Callback callback;
  };
  std::vector<Entry> triggers;

  void AddListener(PointerEventType type, Callback cb) { triggers.push_back({type, std::move(cb)}); }

  unsigned pointerEvents() const override {
    unsigned m = 0;
    for (const Entry& e : triggers) m |= PointerEventBit(e.type);
    return m;
  }
  void OnPointerDown(PointerEvent& e) override { Fire(PointerEventType::Down, e); }
  void OnPointerUp(PointerEvent& e) override { Fire(PointerEventType::Up, e); }
  void OnPointerClick(PointerEvent& e) override { Fire(PointerEventType::Click, e); }
  void OnBeginDrag(PointerEvent& e) override { Fire(PointerEventType::BeginDrag, e); }
  void OnDrag(PointerEvent& e) override { Fire(PointerEventType::Drag, e); }
  void OnEndDrag(PointerEvent& e) override { Fire(PointerEventType::EndDrag, e); }

 private:
  void Fire(PointerEventType t, PointerEvent& e) {
    const std::vector<Entry> copy = triggers;  // callbacks may add entries
    for (const Entry& en : copy)
      if (en.type == t && en.callback) en.callback(e);
  }
};

}  // namespace engine
