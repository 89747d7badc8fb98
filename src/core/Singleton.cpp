#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace singleton_detail {

std::string TypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && plain) ? plain.get() : mangled;
  // Keep the last component of a qualified name.
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

}  // namespace singleton_detail
