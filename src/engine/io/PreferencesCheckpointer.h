#pragma once
// Folds a preference store's write-ahead log back into its file on a thread of its own.
// A commit in the log's mode needs no disk flush; folding the log in does (two of them),
// so it is kept off the game thread: the store asks for it after a commit that left the
// log long enough, and the asking never waits. The worker has its own connection to the
// file and folds in only what no reader still needs, never holding up a commit.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class PreferencesCheckpointer {
 public:
  explicit PreferencesCheckpointer(std::string path);
  // Waits for a fold under way and closes the worker's connection. In a copy of the
  // process made by fork the worker is not there: nothing is waited for then.
  ~PreferencesCheckpointer();
  PreferencesCheckpointer(const PreferencesCheckpointer&) = delete;
  PreferencesCheckpointer& operator=(const PreferencesCheckpointer&) = delete;

  // Asks for the log to be folded in soon (starts the worker the first time).
  void Request();
  // Folds the log in now through the caller's connection, after a fold under way on the
  // worker: for when the worker has fallen far behind (commits faster than it folds).
  void FoldHere(sqlite3* db);

 private:
  void Run();

  std::string path_;
  long creatorPid_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  // Held while a fold runs, and by fork: a copy never starts inside SQLite's work.
  std::mutex folding_;
  std::unique_ptr<std::thread> worker_;
};

}  // namespace engine
