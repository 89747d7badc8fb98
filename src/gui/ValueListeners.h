#pragma once
// The persisted values one GUI item listens to, owned with the item: Listen subscribes
// one of the item's member functions to a value (and calls it at once), Stop takes every
// such listener off again while the core lives, and so does the holder's end. An item
// holds one as a member instead of remembering by hand what it subscribed to.
#include <vector>

#include "core/Model.h"

struct TypeIndicationValue;
class ValuesIndication;

namespace gui {

class ValueListeners {
 public:
  ValueListeners() = default;
  ValueListeners(const ValueListeners&) = delete;
  ValueListeners& operator=(const ValueListeners&) = delete;
  ~ValueListeners() { Stop(); }

  template <typename T>
  void Listen(Model& m, const TypeIndicationValue* value, T* owner, void (T::*method)(ValuesIndication*)) {
    owner_ = owner;
    values_.push_back(value);
    m.SetListerIndicationValue(value, owner, method);
  }
  // Listens to value unless this already listens to something.
  template <typename T>
  void ListenOnce(Model& m, const TypeIndicationValue* value, T* owner, void (T::*method)(ValuesIndication*)) {
    if (!listening()) Listen(m, value, owner, method);
  }
  void Stop();
  bool listening() const { return !values_.empty(); }

 private:
  const void* owner_ = nullptr;
  std::vector<const TypeIndicationValue*> values_;
};

}  // namespace gui
