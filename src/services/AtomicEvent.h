#pragma once
// A multicast list of parameterless callbacks that may be subscribed to from any
// thread: the list is immutable and every change swaps in a new one with a
// compare-and-swap, retried until it succeeds. Raising calls the list as it was when the
// raise began.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AtomicEvent {
 public:
  using Callback = std::function<void()>;
  struct Entry {
    std::uint64_t id;
    Callback cb;
    const void* owner;
  };
  using List = std::vector<Entry>;

  std::uint64_t Subscribe(Callback cb, const void* owner = nullptr) {
    const std::uint64_t id = nextId_.fetch_add(1) + 1;
    Update([&](List& l) { l.push_back({id, cb, owner}); });
    return id;
  }
  void Unsubscribe(std::uint64_t id) {
    Update([&](List& l) { std::erase_if(l, [&](const Entry& e) { return e.id == id; }); });
  }
  void UnsubscribeOwner(const void* owner) {
    if (!owner) return;
    Update([&](List& l) { std::erase_if(l, [&](const Entry& e) { return e.owner == owner; }); });
  }
  void Clear() { list_.store(nullptr); }

  std::shared_ptr<const List> GetDelegates() const { return list_.load(); }
  bool HasSubscribers() const {
    auto l = list_.load();
    return l && !l->empty();
  }
  std::size_t SubscriberCount() const {
    auto l = list_.load();
    return l ? l->size() : 0;
  }
  void Invoke() const {
    auto l = list_.load();
    if (!l) return;
    for (const Entry& e : *l) e.cb();
  }

 private:
  template <typename Fn>
  void Update(Fn change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(seen ? *seen : List{});
      change(*next);
      std::shared_ptr<const List> desired = std::move(next);
      if (list_.compare_exchange_weak(seen, desired)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<std::uint64_t> nextId_{0};
};
