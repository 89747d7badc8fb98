#pragma once
// The settings files of the game's services (advertising, ambience, ...): a JSON object
// loaded by resource path. A missing file leaves the code defaults quietly; a file that
// is not an object says so in one line naming it.
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace settings_file {

// The object of "<resourcePath>.json", or null; `what` names the settings in the error
// line ("<file>: <what> must be an object").
std::shared_ptr<const nlohmann::json> LoadObject(std::string_view resourcePath, std::string_view what);

}  // namespace settings_file
