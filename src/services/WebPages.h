#pragma once
// Opening a web address (the store page, the maker's catalogue, the privacy policy)
// through the platform. Tests replace the opener to see what was asked for.
#include <functional>
#include <string>

namespace web_pages {

// The platform's opener by default; an empty address opens nothing.
void Open(const std::string& url);
// Replaces the opener (an empty function restores the platform's).
void SetOpener(std::function<void(const std::string&)> opener);

}  // namespace web_pages
