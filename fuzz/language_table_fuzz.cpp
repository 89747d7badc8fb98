// Language tables of any bytes: the parser and its check must take them whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "gui/LanguageTableCheck.h"
#include "gui/TLabelLocalize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto table = TLabelLocalize::ParseTable(text);
  const std::string problem = ProblemOfLanguageTable(text);
  if (problem.empty() && table.empty()) __builtin_trap();  // an empty table must be told
  for (const auto& [key, value] : table)
    if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos ||
        value.find('\\') != std::string::npos)
      __builtin_trap();
  return 0;
}
