#include "engine/core/Sandbox.h"

namespace engine {
namespace {
bool g_sandbox = false;
}  // namespace

void EnterSandbox() { g_sandbox = true; }
bool InSandbox() { return g_sandbox; }

}  // namespace engine
