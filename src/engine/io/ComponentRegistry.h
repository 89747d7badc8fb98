#pragma once
// The component types an object template may name: "SpriteRenderer" → a factory that
// makes a fresh SpriteRenderer. The module that owns a component type registers it at
// start-up (from its own set-up function: self-registering statics are dropped by the
// linker from static libraries).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  // Registers T under a name; registering the same name again replaces the type.
  template <typename T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(std::is_default_constructible_v<T>, "a template component needs a default constructor");
    RegisterFactory(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
  }

  // A new component of the named type, or null for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  // The registered name of a C++ type, or its compiler name when unregistered.
  static std::string NameOf(std::type_index type);
  template <typename T>
  static std::string NameOf() {
    return NameOf(typeid(T));
  }
  // Every registered name, sorted.
  static std::vector<std::string> Names();

 private:
  static void RegisterFactory(std::string name, std::type_index type, Factory factory);
};

}  // namespace engine
