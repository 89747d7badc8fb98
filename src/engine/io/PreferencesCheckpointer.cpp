#include "engine/io/PreferencesCheckpointer.h"

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Sandbox.h"

namespace engine {

PreferencesCheckpointer::PreferencesCheckpointer(std::string path)
    : path_(std::move(path)), creatorPid_(static_cast<long>(getpid())) {
  RegisterForkLock(&folding_);
}

PreferencesCheckpointer::~PreferencesCheckpointer() {
  UnregisterForkLock(&folding_);
  if (!worker_) return;
  if (static_cast<long>(getpid()) != creatorPid_) {
    (void)worker_.release();  // a thread of the parent: left alone, as the copy ends
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_->join();
}

void PreferencesCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
    if (!worker_) worker_ = std::make_unique<std::thread>([this] { Run(); });
  }
  wake_.notify_one();
}

void PreferencesCheckpointer::FoldHere(sqlite3* db) {
  std::lock_guard fold(folding_);
  sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PreferencesCheckpointer::Run() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 100);
    // A first read opens the file in its log mode; until then there is no log to fold.
    sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  } else {
    sqlite3_close_v2(db);  // the commits fold the log themselves then, once it grows long
    db = nullptr;
  }
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return requested_ || stopping_; });
      if (stopping_) break;
      requested_ = false;
    }
    std::lock_guard fold(folding_);
    // Passive: what a commit under way still needs stays in the log for the next fold.
    if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  sqlite3_close_v2(db);
}

}  // namespace engine
