#pragma once
// A typed key-value store (int, float, string) in one SQLite file in the data folder.
// A write is visible to reads at once. Writes made during a frame are committed
// together at the end of that frame; outside a frame loop they commit at once. A
// damaged file is moved aside with a log line and a fresh store is started.
//
// Each key holds one value of one type; setting it with another type replaces both.
// A getter of one type on a key that holds another type returns the default (GetInt
// never sees a float or a string), while HasKey is true for a key of any type.
// SetFloat refuses NaN (the key keeps its value) so a bad number never gets saved.
// A commit that fails stays pending in memory and is tried again at the next one; the
// first failure and the recovery are logged, and at close a line tells what could not
// be saved. The store's log is kept small (folded into the file every few hundred KB,
// and at once when the disk is full), so a nearly full disk keeps taking saves.
// A file that can be read but not written is loaded and the run goes on from memory,
// with one line saying that progress is not being saved and why.
// Nothing here throws: failures log one line and reads fall back to the defaults.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  explicit Preferences(std::string filePath);
  ~Preferences();  // commits what is pending
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The process-wide store at DataPath("preferences.sqlite"), opened on first use.
  static Preferences& Default();
  // Closes the default store (committing it); the next Default() opens it again.
  static void CloseDefault();

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Commits pending writes now.
  void Save();
  // Commits the pending writes of every open store (the frame loop calls this at the
  // end of each frame).
  static void SaveAll();
  const std::string& path() const { return path_; }

 private:
  struct Impl;
  std::string path_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
