#pragma once
// The fixture assets of the io tests.
#include <string>

namespace testing_support {

// The fixture assets of the io tests.
inline std::string FixtureAssets() { return std::string(BLOTBALL_ASSETS_DIR) + "/../tests/fixtures/io/assets"; }

}  // namespace testing_support
