// Object template files of any content: parsing and instantiating (with the engine's
// drawing and physics components) must only log, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/io/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const bool registered = [] {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    return true;
  }();
  (void)registered;
  auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(data, data + size, nullptr, false));
  if (doc->is_discarded()) return 0;
  auto t = engine::Template::Parse(doc, "fuzz.json", "fuzz/template");
  if (!t) return 0;
  engine::World world;
  t->Instantiate();
  world.Tick(0.016);
  return 0;
}
