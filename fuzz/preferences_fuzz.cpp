// A preferences file of any content: the store opens it (or moves it aside), reads every
// value it can decode, takes writes and closes, without crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string dir = fuzz::ScratchDir() + "/prefs";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // with whatever the last run moved aside
  engine::files::MakeDirs(dir);
  const std::string file = dir + "/preferences.sqlite";
  if (!engine::files::WriteAtomic(file, data, size)) return 0;
  {
    engine::Preferences p(file);
    (void)p.GetInt("qwertrewcoins");
    (void)p.GetFloat("qwertrewvolume");
    (void)p.GetString("qwertrewname");
    p.SetInt("qwertrewcoins", 7);
    p.SetString("qwertrewname", "x");
    if (p.GetInt("qwertrewcoins") != 7) __builtin_trap();
  }
  return 0;
}
