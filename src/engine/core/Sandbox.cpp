#include "engine/core/Sandbox.h"

#include <algorithm>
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
void LockForFork() {
  RegistryMutex().lock();
  for (std::mutex* m : Locks()) m->lock();
}

void UnlockAfterFork() {
  auto& v = Locks();
  for (auto it = v.rbegin(); it != v.rend(); ++it) (*it)->unlock();
  RegistryMutex().unlock();
}

}  // namespace engine
