#pragma once
// The side a flipper part is authored for: a field holding one of the side's two names
// (as the part spells them) or their numbers, 0 for the left and 1 for the right.
#include <optional>
#include <string_view>

namespace engine {
class FieldReader;
}

namespace flipper_side {

// true for the right, false for the left; nothing when the field is absent, and nothing
// (with an error line naming the two names) when it holds anything else.
std::optional<bool> ReadIsRight(const engine::FieldReader& f, std::string_view field, std::string_view left,
                                std::string_view right);

}  // namespace flipper_side
