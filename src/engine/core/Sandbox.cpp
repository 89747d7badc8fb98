#include "engine/core/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {
namespace {

bool g_sandbox = false;

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::mutex*>& Locks() {
  static std::vector<std::mutex*> locks;
  return locks;
}

}  // namespace

void EnterSandbox() { g_sandbox = true; }
bool InSandbox() { return g_sandbox; }

void RegisterForkLock(std::mutex* m) {
  std::lock_guard lock(RegistryMutex());
  Locks().push_back(m);
}

void UnregisterForkLock(std::mutex* m) {
  std::lock_guard lock(RegistryMutex());
  auto& v = Locks();
  v.erase(std::remove(v.begin(), v.end(), m), v.end());
}

// The registry stays locked from LockForFork to UnlockAfterFork: nothing registers or
// leaves in between, and the copy gets it unlocked too.
// Other threads take these locks in orders of their own (one may hold its network's lock
// while waiting for a mailbox's), so they are taken all or none: on any busy one, what
// was taken is given back and the whole set is tried again a moment later.
void LockForFork() {
  RegistryMutex().lock();
  auto& v = Locks();
  for (;;) {
    std::size_t taken = 0;
    while (taken < v.size() && v[taken]->try_lock()) ++taken;
    if (taken == v.size()) return;
    while (taken > 0) v[--taken]->unlock();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void UnlockAfterFork() {
  auto& v = Locks();
  for (auto it = v.rbegin(); it != v.rend(); ++it) (*it)->unlock();
  RegistryMutex().unlock();
}

}  // namespace engine
