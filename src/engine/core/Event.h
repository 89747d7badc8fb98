#pragma once
// A multicast callback list. Subscribing or unsubscribing while the event is being
// raised is safe: the list is replaced, never changed in place, so a raise in progress
// calls exactly the subscribers it started with.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // Adds a callback; the returned id removes it again.
  SubscriptionId Subscribe(Callback cb) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    const SubscriptionId id = ++lastId_;
    next->push_back({id, std::move(cb)});
    list_ = std::move(next);
    return id;
  }

  // Subscribes a member function of an object; unsubscribe with the same object.
  template <typename T>
  SubscriptionId Subscribe(T* owner, void (T::*method)(Args...)) {
    const SubscriptionId id = Subscribe([owner, method](Args... a) { (owner->*method)(a...); });
    auto next = std::make_shared<List>(*list_);
    next->back().owner = owner;
    list_ = std::move(next);
    return id;
  }

  void Unsubscribe(SubscriptionId id) {
    RemoveIf([id](const Entry& e) { return e.id == id; });
  }

  // Removes every callback subscribed with this owner.
  void UnsubscribeOwner(const void* owner) {
    if (!owner) return;
    RemoveIf([owner](const Entry& e) { return e.owner == owner; });
  }

  void Clear() { list_.reset(); }

  bool HasSubscribers() const { return list_ && !list_->empty(); }
  std::size_t SubscriberCount() const { return list_ ? list_->size() : 0; }

  // Calls every subscriber in subscription order; nothing happens with none.
  void Invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.cb(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    SubscriptionId id;
    Callback cb;
    const void* owner = nullptr;
  };
  using List = std::vector<Entry>;

  template <typename Pred>
  void RemoveIf(Pred pred) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    next->reserve(list_->size());
    for (const Entry& e : *list_)
      if (!pred(e)) next->push_back(e);
    list_ = std::move(next);
  }

  std::shared_ptr<const List> list_;
  SubscriptionId lastId_ = 0;
};

}  // namespace engine
