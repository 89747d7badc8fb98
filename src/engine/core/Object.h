#pragma once
// Base of everything that lives in the node hierarchy, and the weak reference the game
// holds to it: a Ref reads as absent once its object has been destroyed.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the whole run; never reused.
  std::uint64_t InstanceId() const { return id_; }
  // False once the object has been destroyed, or while its destruction is pending.
  bool IsAlive() const { return alive_ && !destroyPending_; }
  bool IsDestroyPending() const { return destroyPending_; }

  std::weak_ptr<const void> LifeToken() const { return token_; }

 protected:
  friend class World;
  void MarkDestroyPending() { destroyPending_ = true; }
  // Ends the object's life for every Ref (called just before it is freed).
  void Expire();

 private:
  std::uint64_t id_;
  bool alive_ = true;
  bool destroyPending_ = false;
  std::shared_ptr<const char> token_;
};

// A weak reference to a node or component. It turns null when the object is destroyed
// (at the end of the frame in which Destroy was called).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->LifeToken();
  }
  template <typename U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
