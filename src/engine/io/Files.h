#pragma once
// The persistent data folder and whole-file reads and writes. A write goes to a
// temporary file that is renamed over the target, so a crash never leaves half a file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The per-user data folder (created on first use). BLOTBALL_DATA_DIR overrides it.
const std::string& DataDir();
// Forgets the cached folder so the next call reads the environment again (tests).
void ResetDataDir();
std::string DataPath(std::string_view name);  // DataDir() + "/" + name

std::string Join(std::string_view a, std::string_view b);
bool Exists(const std::string& path);
bool MakeDirs(const std::string& path);
bool Remove(const std::string& path);

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
inline bool WriteAtomic(const std::string& path, std::string_view text) {
  return WriteAtomic(path, text.data(), text.size());
}

}  // namespace engine::files
