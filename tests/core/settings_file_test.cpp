// A settings file of a service is an object or nothing: a missing file is quiet, a file
// of another shape or not JSON at all gives null and a line naming it.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/SettingsFile.h"
#include "engine/io/Resources.h"
#include "support/DataFolder.h"
#include "support/LogCapture.h"

namespace {

TEST(SettingsFile, OnlyAnObjectIsTaken) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    bool taken;
    bool errorNamesTheFile;
  };
  const Case cases[] = {{"object", R"({"isTesting": true})", true, false},
                        {"missing", nullptr, false, false},
                        {"list", "[1, 2]", false, true},
                        {"number", "7", false, true},
                        {"broken", "{\"isTesting\": ", false, true}};
  test_support::DataFolder folder("blotball-settings-");
  ASSERT_TRUE(folder.ok());
  for (const Case& c : cases)
    if (c.text) std::ofstream(folder.path() + "/" + c.name + ".json") << c.text;
  engine::Resources::Get().SetRoot(folder.path());
  for (const Case& c : cases) {
    test_support::LogCapture errors(engine::LogLevel::Error);
    auto doc = settings_file::LoadObject(c.name, "test settings");
    EXPECT_EQ(doc != nullptr, c.taken) << c.name;
    if (doc) {
      EXPECT_TRUE(doc->is_object()) << c.name;
    }
    if (c.errorNamesTheFile) {
      ASSERT_FALSE(errors.empty()) << c.name;
      EXPECT_NE(errors.text(0).find(std::string(c.name) + ".json"), std::string::npos) << errors.text(0);
    } else {
      EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.text(0));
    }
  }
  engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
}

}  // namespace
