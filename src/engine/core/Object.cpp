/*
 * Hands each object a fresh id and a life token whose release makes weak references read null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), token_(std::make_shared<const char>(0)) {}

Object::~Object() { Expire(); }

void Object::Expire() {
  alive_ = false;
  token_.reset();
}

}  // namespace engine
