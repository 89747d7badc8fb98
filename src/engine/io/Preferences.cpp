#include "engine/io/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/PreferencesCheckpointer.h"
#include "engine/io/PreferencesFrameCommit.h"
#include "engine/core/Sandbox.h"

namespace engine {
namespace {

// The stored type of a value; the numbers are part of the file format.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// One typed value; only the field that kind selects carries meaning, the others keep their
// defaults.
struct Value {
  Kind kind = Kind::Int;
  int i = 0;
  float f = 0.0f;
  std::string s;

  bool SameAs(const Value& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Kind::Int: return i == o.i;
      // Compares bits rather than numbers: 0.0f and -0.0f are equal under == but differ as
      // 0x00000000 and 0x80000000, so a change of sign is still saved.
      case Kind::Float: return std::bit_cast<std::uint32_t>(f) == std::bit_cast<std::uint32_t>(o.f);
      case Kind::String: return s == o.s;
    }
    return false;
  }
};

// In a STRICT table an ANY column keeps what was bound without converting it, so the text "12"
// stays text and Load can check the cell type against kind. The CHECK range mirrors Kind. A new
// kind needs more than an edit here, because IF NOT EXISTS leaves the table of an existing file
// with its old CHECK.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
    " value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";

// The log is folded into the file every this many pages (about 200 KB) and cut back to
// kLogSizeLimit afterwards, so a long run never needs much room on the disk. The fold
// runs on a worker; should the worker fall behind this far, the commit folds it in itself.
constexpr int kCheckpointPages = 50;
constexpr int kCommitCheckpointPages = 3 * kCheckpointPages;
constexpr int kLogSizeLimit = 256 * 1024;

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, which is SQLITE_CORRUPT.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

bool IsFull(int rc) { return (rc & 0xff) == SQLITE_FULL; }

// UTC, so the names of files moved aside do not depend on the local time zone.
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Guards the list of open stores. Never freed, so stores closed during static
// destruction still find it.
std::mutex& OpenStoresMutex() {
  static auto* m = new std::mutex;
  return *m;
}

// Guards only the g_default pointer; the store behind it locks itself.
std::mutex g_defaultMutex;
std::unique_ptr<Preferences> g_default;

}  // namespace

struct Preferences::Impl {
  // Damaged lets Open move the file aside; Unavailable (locked, no permission, disk trouble)
  // leaves the file where it is.
  enum class OpenResult { Ok, Damaged, Unavailable };

  std::mutex mutex;
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  std::unique_ptr<PreferencesCheckpointer> checkpointer;  // null: SQLite folds the log in a commit
  std::string lastError;                                  // of the last failed step, for the log line

  std::map<std::string, Value, std::less<>> values;                // what reads see
  std::map<std::string, std::optional<Value>, std::less<>> dirty;  // not yet committed; nullopt = deleted
  bool clearAll = false;                                           // DeleteAll not yet committed (applies before dirty)
  bool reportedFailure = false;                                    // one log line per run of failing commits
  int failedCommits = 0;                                           // since the last commit that went through
  bool memoryOnly = false;                                         // no file this run, or one that cannot be written
  std::string memoryOnlyReason;                                    // why, for the line at exit
  int unsavedChanges = 0;                                          // changes dropped because of memoryOnly

  // Guarded by OpenStoresMutex and, like that mutex, never freed. The raw pointers stay valid
  // because the destructor of a store removes its entry before the Impl goes away.
  static std::vector<Impl*>& OpenStores() {
    static auto* v = new std::vector<Impl*>;
    return *v;
  }

  // --- opening -------------------------------------------------------------------------

  void Open() {
    const std::string odd = OddPath();
    if (!odd.empty() && odd != "empty") {
      lastError = odd;
      GoMemoryOnly("could not open preferences file " + path + " (" + odd + ")", odd);
      return;
    }
    if (odd == "empty")
      LogWarning("preferences file " + path +
                 " is empty (0 bytes, perhaps cut short when it was made); "
                 "starting a fresh store");
    OpenResult r = TryOpen();
    if (r == OpenResult::Damaged) {
      const std::string reason = lastError;
      Close();
      const std::string aside = MoveAside();
      if (aside.empty()) {
        GoMemoryOnly("preferences file " + path + " is damaged (" + reason + ") and could not be moved aside",
                     "damaged file");
        return;
      }
      LogError("preferences file " + path + " is damaged (" + reason + "); moved it to " + aside +
               " and started a fresh store");
      r = TryOpen();
    }
    if (r == OpenResult::Ok) return;
    const std::string writeError = lastError;
    Close();
    if (files::Exists(path) && OpenReadOnly()) {
      GoMemoryOnly("preferences file " + path + " can be read but not written (" + writeError +
                       "); playing with the stored progress",
                   writeError);
      return;
    }
    Close();
    GoMemoryOnly("could not open preferences file " + path + " (" + writeError + ")", writeError);
  }

  // What is wrong with the path before SQLite sees it: "" when nothing, "empty" for a
  // 0-byte file, else the cause in words.
  std::string OddPath() const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (st.st_size == 0) return "empty";
    return {};
  }

  // Reads a store that cannot be opened for writing; the values are kept in memory only.
  bool OpenReadOnly() {
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
      Close();
      const std::string uri = "file:" + UriPath() + mode;
      if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) continue;
      sqlite3_extended_result_codes(db, 1);
      std::string check;
      if (QueryText("PRAGMA quick_check(1)", check) != SQLITE_OK || check != "ok") continue;
      if (Load() == OpenResult::Ok) {
        Close();
        return true;
      }
    }
    Close();
    return false;
  }

  std::string UriPath() const {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
      if (std::isalnum(c) || std::strchr("/-_.~", c)) {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  }

  // From now on the store serves this run from memory; says once why.
  void GoMemoryOnly(const std::string& line, const std::string& reason) {
    memoryOnly = true;
    memoryOnlyReason = reason;
    LogError(line + "; progress is not being saved this run");
  }

  OpenResult TryOpen() {
    files::MakeDirs(files::ParentDir(path));
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) {  // SQLite falls back to reading a file it may not write
      lastError = "the file is read-only";
      return OpenResult::Unavailable;
    }

    // Look before touching anything, so a damaged or foreign file is moved aside as found.
    std::string check;
    rc = QueryText("PRAGMA quick_check(1)", check);
    if (rc != SQLITE_OK) return Fail(rc);
    if (check != "ok") {
      lastError = "integrity check: " + OneLine(check);
      return OpenResult::Damaged;
    }
    std::string tables;
    rc = QueryText("SELECT count(*) FROM sqlite_schema WHERE name = 'preferences'", tables);
    if (rc != SQLITE_OK) return Fail(rc);
    if (tables != "0") {
      sqlite3_stmt* probe = nullptr;
      rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &probe, nullptr);
      sqlite3_finalize(probe);
      if (rc != SQLITE_OK) return Fail(rc, true);  // a table of that name with other columns
    }

    std::string mode;
    rc = QueryText("PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Fail(rc);
    if (mode != "wal") LogWarning("preferences file " + path + " runs in journal mode " + mode + ", not WAL");
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    const std::string logLimits = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) +
                                  "; PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimit);
    rc = sqlite3_exec(db, logLimits.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
#ifndef __EMSCRIPTEN__
    // A commit writes the log without a disk flush (synchronous=NORMAL keeps every commit
    // through a crash of the game; a power cut may lose the last ones). Folding the log
    // in flushes the disk, so it goes to a worker instead of the frame that commits.
    if (mode == "wal") {
      checkpointer = std::make_unique<PreferencesCheckpointer>(path);
      sqlite3_wal_hook(db, &Impl::AfterCommit, this);
    }
#endif

    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    if (!Prepare(begin, "BEGIN IMMEDIATE") || !Prepare(commit, "COMMIT") ||
        !Prepare(upsert,
                 "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value") ||
        !Prepare(erase, "DELETE FROM preferences WHERE key = ?1") || !Prepare(eraseAll, "DELETE FROM preferences")) {
      return Fail(sqlite3_errcode(db));
    }
    return Load();
  }

  OpenResult Fail(int rc, bool foreignSchema = false) {
    lastError = OneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0) lastError += std::string(": ") + std::strerror(err);
    if (IsDamage(rc) || (foreignSchema && (rc & 0xff) == SQLITE_ERROR)) return OpenResult::Damaged;
    return OpenResult::Unavailable;
  }

  // Puts the first column of the first row into out. A query without rows also returns SQLITE_OK
  // and leaves out unchanged. The text is copied before the finalize, which ends the life of
  // SQLite's buffer.
  int QueryText(const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out = t ? t : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
  }

  bool Prepare(sqlite3_stmt*& st, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
  }

  OpenResult Load() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    values.clear();
    int skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
      const int kind = sqlite3_column_int(st, 1);
      const int type = sqlite3_column_type(st, 2);
      Value v;
      if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(st, 2);
        if (i < INT_MIN || i > INT_MAX) {
          ++skipped;
          continue;
        }
        v.kind = Kind::Int;
        v.i = static_cast<int>(i);
      } else if (kind == static_cast<int>(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        v.kind = Kind::Float;
        v.f = static_cast<float>(sqlite3_column_double(st, 2));
      } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        v.kind = Kind::String;
        v.s.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
      } else {
        ++skipped;
        continue;
      }
      values.insert_or_assign(std::move(key), std::move(v));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc);
    if (skipped > 0)
      LogWarning("preferences file " + path + ": ignored " + std::to_string(skipped) + " entries of an unknown form");
    return OpenResult::Ok;
  }

  // Renames the damaged file (and its journal) out of the way; returns the new name.
  std::string MoveAside() {
    std::string aside = path + ".damaged-" + Timestamp();
    // A second damaged file within the same second gets the suffix -2, the next one -3.
    for (int n = 2; files::Exists(aside) && n < 1000; ++n)
      aside = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    // An empty result tells Open that the damaged file is still in place, so no fresh store may be
    // started there. A file that has already vanished counts as moved.
    if (files::Exists(path) && !files::Rename(path, aside)) return {};
    // The journals follow the new name so that they still belong to the moved file, and so that
    // none is left to be applied to the fresh one.
    for (const char* side : {"-wal", "-journal"})
      if (files::Exists(path + side)) files::Rename(path + side, aside + side);
    // The -shm file is only an index of the WAL that SQLite can rebuild, so it is not worth
    // keeping.
    files::Remove(path + "-shm");
    return aside;
  }

  // After each commit, with the pages the log holds now.
  static int AfterCommit(void* self, sqlite3* db, const char*, int pages) {
    if (pages >= kCommitCheckpointPages) static_cast<Impl*>(self)->checkpointer->FoldHere(db);
    else if (pages >= kCheckpointPages) static_cast<Impl*>(self)->checkpointer->Request();
    return SQLITE_OK;
  }

  void Close() {
    checkpointer.reset();  // its connection first, so closing the store's folds the rest and removes the log
    for (sqlite3_stmt** st : {&begin, &commit, &upsert, &erase, &eraseAll}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // --- writing -------------------------------------------------------------------------

  void Put(std::string_view key, Value v) {
    auto it = values.find(key);
    if (it != values.end() && it->second.SameAs(v)) return;  // stored or already pending
    // The copy into dirty must come before v is moved into values; the other way round an emptied
    // string would be committed.
    dirty.insert_or_assign(std::string(key), v);
    values.insert_or_assign(std::string(key), std::move(v));
    Schedule();
  }

  // Records the deletion even when the key is not in values, because the file may hold a row for
  // it that Load skipped.
  void Erase(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
    dirty.insert_or_assign(std::string(key), std::nullopt);
    Schedule();
  }

  // Drops older pending writes, since the clear overrides them. Later ones gather in dirty again:
  // set a, DeleteAll, set b ends as one delete of all rows and one upsert of b.
  void EraseAll() {
    values.clear();
    dirty.clear();
    clearAll = true;
    Schedule();
  }

  // Inside a frame the write waits for the end of the frame; otherwise it commits now.
  void Schedule() {
    World* world = World::CurrentOrNull();
    if (world && world->isInFrame()) {
      // Called only so that the world has the service; at the end of the frame it reaches this
      // store through SaveAll and the list of open stores.
      world->Service<PreferencesFrameCommit>();
      return;
    }
    Commit();
  }

  int Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
      lastError = sqlite3_errmsg(db);
      const int err = sqlite3_system_errno(db);
      if (err != 0 && !IsFull(rc)) lastError += std::string(": ") + std::strerror(err);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
  }

  int WritePending() {
    int rc = Step(begin);
    if (rc != SQLITE_DONE) return rc;
    if (clearAll && (rc = Step(eraseAll)) != SQLITE_DONE) return rc;
    for (const auto& [key, v] : dirty) {
      sqlite3_stmt* st = v ? upsert : erase;
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (v) {
        sqlite3_bind_int(st, 2, static_cast<int>(v->kind));
        switch (v->kind) {
          case Kind::Int: sqlite3_bind_int(st, 3, v->i); break;
          case Kind::Float: sqlite3_bind_double(st, 3, v->f); break;
          case Kind::String: sqlite3_bind_text(st, 3, v->s.data(), static_cast<int>(v->s.size()), SQLITE_STATIC); break;
        }
      }
      if ((rc = Step(st)) != SQLITE_DONE) return rc;
    }
    return Step(commit);
  }

  int PendingCount() const { return static_cast<int>(dirty.size()) + (clearAll ? 1 : 0); }

  // Commits everything pending in one transaction. On failure nothing of it is lost
  // from memory: it stays pending and the next commit tries again.
  bool Commit() {
    if (!clearAll && dirty.empty()) return true;
    if (InSandbox()) return true;  // a look-ahead copy keeps its changes in memory
    if (!db) {                     // no file this run: memory only
      unsavedChanges += PendingCount();
      dirty.clear();
      clearAll = false;
      return false;
    }
    int rc = TryCommit();
    if (rc != SQLITE_DONE && IsFull(rc)) {
      // Fold the log into the file and cut it to nothing, which frees its room, then try once more.
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
      rc = TryCommit();
    }
    if (rc != SQLITE_DONE) {
      if (IsDamage(rc)) return Recover();
      if (!reportedFailure)
        LogError("could not save preferences to " + path + " (" + lastError + "); keeping " +
                 std::to_string(PendingCount()) + " changed values in memory and trying again");
      reportedFailure = true;
      ++failedCommits;
      return false;
    }
    if (reportedFailure)
      Log("saved preferences to " + path + " again after " + std::to_string(failedCommits) + " failed attempts");
    dirty.clear();
    clearAll = false;
    reportedFailure = false;
    failedCommits = 0;
    files::NoteWrite();
    return true;
  }

  int TryCommit() {
    const int rc = WritePending();
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }

  // Called once at close, after the last commit: says what this run could not keep.
  void ReportUnsaved() {
    if (!dirty.empty() || clearAll)
      LogError(std::to_string(PendingCount()) + " changed preference values were not saved to " + path + " (" +
               lastError + ") and are lost");
    else if (memoryOnly && unsavedChanges > 0)
      LogWarning(std::to_string(unsavedChanges) + " changes of this run were not saved to " + path + " (" +
                 memoryOnlyReason + ")");
  }

  // The file went bad while the game ran: move it aside and write all we know afresh.
  bool Recover() {
    auto keep = std::move(values);
    Close();
    Open();
    values = std::move(keep);
    dirty.clear();
    for (const auto& [key, v] : values) dirty.emplace(key, v);
    clearAll = true;
    if (!db) return false;
    const int rc = WritePending();
    if (rc != SQLITE_DONE) {
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      LogError("could not save preferences to " + path + " (" + lastError + ")");
      return false;
    }
    dirty.clear();
    clearAll = false;
    files::NoteWrite();
    return true;
  }

  // Null for a missing key and for one of another kind. The pointer leads into values, so use it
  // only while the mutex is held and before the map changes.
  const Value* Find(std::string_view key, Kind kind) const {
    auto it = values.find(key);
    return it != values.end() && it->second.kind == kind ? &it->second : nullptr;
  }
};

// Joins the list only after Open has finished, so SaveAll never meets a half-opened store.
Preferences::Preferences(std::string filePath) : path_(std::move(filePath)), impl_(std::make_unique<Impl>()) {
  impl_->path = path_;
  impl_->Open();
  std::lock_guard lock(OpenStoresMutex());
  Impl::OpenStores().push_back(impl_.get());
}

Preferences::~Preferences() {
  {
    std::lock_guard lock(OpenStoresMutex());
    auto& open = Impl::OpenStores();
    open.erase(std::remove(open.begin(), open.end(), impl_.get()), open.end());
  }
  std::lock_guard lock(impl_->mutex);
  impl_->Commit();
  impl_->ReportUnsaved();
  impl_->Close();
}

// The reference stays valid until CloseDefault or the end of the program.
Preferences& Preferences::Default() {
  std::lock_guard lock(g_defaultMutex);
  if (!g_default) g_default = std::make_unique<Preferences>(files::DataPath("preferences.sqlite"));
  return *g_default;
}

void Preferences::CloseDefault() {
  // Declared outside the inner block so that the store is destroyed, with its commit and file
  // work, after g_defaultMutex has been released.
  std::unique_ptr<Preferences> closing;
  {
    std::lock_guard lock(g_defaultMutex);
    closing = std::move(g_default);
  }
}

bool Preferences::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->values.find(key) != impl_->values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  impl_->Erase(key);
}

void Preferences::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  impl_->EraseAll();
}

int Preferences::GetInt(std::string_view key, int def) const {
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->Find(key, Kind::Int);
  return v ? v->i : def;
}

float Preferences::GetFloat(std::string_view key, float def) const {
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->Find(key, Kind::Float);
  return v ? v->f : def;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->Find(key, Kind::String);
  return v ? v->s : std::string(def);
}

void Preferences::SetInt(std::string_view key, int value) {
  std::lock_guard lock(impl_->mutex);
  Value v;
  v.kind = Kind::Int;
  v.i = value;
  impl_->Put(key, std::move(v));
}

void Preferences::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which the NOT NULL column rejects, so one such value would make
  // each commit that contains it fail. Infinities pass.
  if (std::isnan(value)) {
    LogWarning("preferences: not saving NaN under key \"" + std::string(key) + "\"");
    return;
  }
  std::lock_guard lock(impl_->mutex);
  Value v;
  v.kind = Kind::Float;
  v.f = value;
  impl_->Put(key, std::move(v));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  Value v;
  v.kind = Kind::String;
  v.s = std::string(value);
  impl_->Put(key, std::move(v));
}

// Commits at once even inside a frame, without waiting for its end.
void Preferences::Save() {
  std::lock_guard lock(impl_->mutex);
  impl_->Commit();
}

void Preferences::SaveAll() {
  // Held for the whole walk, so no store can leave the list and be destroyed while its Impl is in
  // use.
  std::lock_guard lock(OpenStoresMutex());
  for (Impl* impl : Impl::OpenStores()) {
    std::lock_guard storeLock(impl->mutex);
    impl->Commit();
  }
}

}  // namespace engine
