#pragma once
// The persistent data folder and whole-file reads and writes. A write goes to a
// temporary file that is renamed over the target, so a crash never leaves half a file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The per-user data folder (created on first use), without a trailing slash.
// BLOTBALL_DATA_DIR overrides it; otherwise it is SDL's per-user preference folder.
const std::string& DataDir();
// Forgets the cached folder so the next call reads the environment again (tests).
void ResetDataDir();
std::string DataPath(std::string_view name);  // DataDir() + "/" + name

// a + "/" + b with exactly one slash between them; an empty side yields the other.
std::string Join(std::string_view a, std::string_view b);
// The folder part of a path ("" for a bare name, "/" for a file in the root).
std::string ParentDir(std::string_view path);
bool Exists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeDirs(const std::string& path);
// Removes a file or an empty folder; true when nothing is left at the path.
bool Remove(const std::string& path);
// Renames a file, replacing the target; false (with a log line) on failure.
bool Rename(const std::string& from, const std::string& to);

// The whole file, or nothing: a missing file reads as nothing quietly, any other
// failure also logs one line naming the file.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
// Replaces the whole file: writes a unique temporary file in the same folder, flushes
// it to disk and renames it over the target. On failure the old file is untouched,
// the temporary file is removed, one line naming the file is logged and false returned.
bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
inline bool WriteAtomic(const std::string& path, std::string_view text) {
  return WriteAtomic(path, text.data(), text.size());
}

// The temporary files of WriteAtomic are named target + ".tmp-" + process id + "-" +
// counter. Removes those in dir whose writing process is gone (left by a crash in the
// middle of a write); returns how many. DataDir() does this once for the data folder.
int RemoveStaleTemporaries(const std::string& dir);

// How many times files were changed so far: successful atomic writes, renames and
// removals, and the preference store's commits. A frame that moved it wrote to disk
// (the browser build then copies the data folder to persistent storage).
std::uint64_t WriteCount();
// Counts one change made outside these functions (the preference store's commits).
void NoteWrite();

}  // namespace engine::files
