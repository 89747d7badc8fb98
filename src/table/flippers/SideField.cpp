/*
 * Turns an authored side field, given as text or as a number, into an optional bool that callers
 * can test before overwriting their default.
 */
#include "table/flippers/SideField.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/FieldReader.h"

namespace flipper_side {

std::optional<bool> ReadIsRight(const engine::FieldReader& f, std::string_view field, std::string_view left,
                                std::string_view right) {
  const nlohmann::json* raw = f.Raw(field);
  if (!raw) return std::nullopt;
  // A number becomes its decimal text, so 1 and "1" pass the same test, while 2 matches neither
  // side and ends in the error.
  const std::string side = raw->is_number() ? std::to_string(f.Int(field)) : f.String(field);
  if (side == right || side == "1") return true;
  if (side == left || side == "0") return false;
  f.Error(field, "expected \"" + std::string(left) + "\" or \"" + std::string(right) + "\"");
  return std::nullopt;
}

}  // namespace flipper_side
