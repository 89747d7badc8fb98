/*
 * Maps component names to factories and C++ types back to names, in one process-wide table behind
 * a mutex. Registration fills both maps together; creation looks a factory up by name, and error
 * messages elsewhere ask for a type's name. A type that was never registered still gets a readable
 * name from the compiler's type information.
 */
#include "engine/io/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
  std::type_index type;
  ComponentRegistry::Factory factory;
};

struct Registry {
  std::mutex mutex;
  // The transparent comparator lets find take a string_view without building a string, and the
  // map's order is what makes Names() sorted.
  std::map<std::string, Entry, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> names;
};

Registry& Instance() {
  static Registry r;
  return r;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : name;
  std::free(plain);
  return out;
}

}  // namespace

void ComponentRegistry::RegisterFactory(std::string name, std::type_index type, Factory factory) {
  Registry& r = Instance();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  if (it != r.byName.end()) {
    if (it->second.type != type)
      LogWarning("component type '" + name + "' registered again for another class; the new one wins");
    it->second = Entry{type, factory};
  } else {
    r.byName.emplace(name, Entry{type, factory});
  }
  // A type registered under two names can be created by either, but NameOf gives the later one.
  r.names[type] = std::move(name);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  Registry& r = Instance();
  Factory f = nullptr;
  {
    // The lock covers only the lookup. The factory runs after it is released, so a component
    // constructor may itself use the registry without deadlocking on this non-recursive mutex.
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    f = it->second.factory;
  }
  return f();
}

bool ComponentRegistry::Has(std::string_view name) {
  Registry& r = Instance();
  std::lock_guard lock(r.mutex);
  return r.byName.find(name) != r.byName.end();
}

std::string ComponentRegistry::NameOf(std::type_index type) {
  Registry& r = Instance();
  {
    std::lock_guard lock(r.mutex);
    auto it = r.names.find(type);
    if (it != r.names.end()) return it->second;
  }
  return Demangle(type.name());
}

std::vector<std::string> ComponentRegistry::Names() {
  Registry& r = Instance();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> out;
  for (const auto& [name, e] : r.byName) out.push_back(name);
  return out;
}

}  // namespace engine
