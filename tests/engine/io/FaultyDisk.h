#pragma once
// Test helper: an SQLite file system that behaves like a small or read-only disk. It
// wraps the default one and, while installed as the default, refuses writes that
// would grow the files of one folder past a byte budget ("database or disk is full"),
// or, in read-only mode, opens every file for reading only, the way a read-only mount
// or a folder without write permission does.
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace engine::testing {

class FaultyDisk {
 public:
  // Installs itself as SQLite's default for files under folder; removed again when destroyed.
  explicit FaultyDisk(std::string folder) : folder_(std::move(folder)) {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "faulty-disk";
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    vfs_.xAccess = &Access;
    vfs_.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int n, char* out) {
      return Of(vfs)->real_->xFullPathname(Of(vfs)->real_, name, n, out);
    };
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Bytes all files of the folder may hold together; negative = no limit.
  void SetBudget(long long bytes) { budget_ = bytes; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  int refusedWrites() const { return refused_; }
  int writes() const { return writes_; }  // writes that reached the folder's files
  // Disk flushes of the folder's files asked for by the thread that made this, and by others.
  int syncsOnThisThread() const { return syncsHere_; }
  int syncsOnOtherThreads() const { return syncsElsewhere_; }
  // Times a write-ahead log of the folder was begun afresh (its header written).
  int logStarts() const { return logStarts_; }
  long long FolderBytes() const {
    long long total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
      if (e.is_regular_file(ec)) total += static_cast<long long>(e.file_size(ec));
    return total;
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_io_methods methods;
    FaultyDisk* disk;
    bool isLog;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  bool Governs(const char* name) const { return name && std::strncmp(name, folder_.c_str(), folder_.size()) == 0; }

  static FaultyDisk* Of(sqlite3_vfs* vfs) { return static_cast<FaultyDisk*>(vfs->pAppData); }
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* out, int flags, int* outFlags) {
    FaultyDisk* d = Of(vfs);
    File* f = Of(out);
    std::memset(f, 0, sizeof(File));
    const bool governed = d->Governs(name);
    if (governed && d->readOnly_) {
      if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;  // no journal can be made
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = d->real_->xOpen(d->real_, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    if (governed && d->readOnly_ && outFlags) *outFlags = flags;
    f->disk = governed ? d : nullptr;
    const std::size_t len = name ? std::strlen(name) : 0;
    f->isLog = len >= 4 && std::strcmp(name + len - 4, "-wal") == 0;
    f->methods = *f->real()->pMethods;
    f->methods.xClose = [](sqlite3_file* file) {
      const int r = Of(file)->real()->pMethods->xClose(Of(file)->real());
      return r;
    };
    f->methods.xRead = [](sqlite3_file* file, void* buf, int n, sqlite3_int64 at) {
      return Of(file)->real()->pMethods->xRead(Of(file)->real(), buf, n, at);
    };
    f->methods.xWrite = [](sqlite3_file* file, const void* buf, int n, sqlite3_int64 at) {
      File* self = Of(file);
      if (FaultyDisk* disk = self->disk) {
        ++disk->writes_;
        if (self->isLog && at == 0) ++disk->logStarts_;
        sqlite3_int64 size = 0;
        self->real()->pMethods->xFileSize(self->real(), &size);
        const long long growth = at + n > size ? at + n - size : 0;
        if (growth > 0 && disk->budget_ >= 0 && disk->FolderBytes() + growth > disk->budget_) {
          ++disk->refused_;
          return SQLITE_FULL;
        }
      }
      return self->real()->pMethods->xWrite(self->real(), buf, n, at);
    };
    // Every other call goes straight to the real file.
    f->methods.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
      return Of(file)->real()->pMethods->xTruncate(Of(file)->real(), size);
    };
    f->methods.xSync = [](sqlite3_file* file, int syncFlags) {
      if (FaultyDisk* disk = Of(file)->disk)
        ++(std::this_thread::get_id() == disk->owner_ ? disk->syncsHere_ : disk->syncsElsewhere_);
      return Of(file)->real()->pMethods->xSync(Of(file)->real(), syncFlags);
    };
    f->methods.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
      return Of(file)->real()->pMethods->xFileSize(Of(file)->real(), size);
    };
    f->methods.xLock = [](sqlite3_file* file, int l) { return Of(file)->real()->pMethods->xLock(Of(file)->real(), l); };
    f->methods.xUnlock = [](sqlite3_file* file, int l) {
      return Of(file)->real()->pMethods->xUnlock(Of(file)->real(), l);
    };
    f->methods.xCheckReservedLock = [](sqlite3_file* file, int* r) {
      return Of(file)->real()->pMethods->xCheckReservedLock(Of(file)->real(), r);
    };
    f->methods.xFileControl = [](sqlite3_file* file, int op, void* arg) {
      return Of(file)->real()->pMethods->xFileControl(Of(file)->real(), op, arg);
    };
    f->methods.xSectorSize = [](sqlite3_file* file) {
      return Of(file)->real()->pMethods->xSectorSize(Of(file)->real());
    };
    f->methods.xDeviceCharacteristics = [](sqlite3_file* file) {
      return Of(file)->real()->pMethods->xDeviceCharacteristics(Of(file)->real());
    };
    f->methods.xShmMap = [](sqlite3_file* file, int pg, int sz, int extend, void volatile** p) {
      return Of(file)->real()->pMethods->xShmMap(Of(file)->real(), pg, sz, extend, p);
    };
    f->methods.xShmLock = [](sqlite3_file* file, int offset, int n, int lockFlags) {
      return Of(file)->real()->pMethods->xShmLock(Of(file)->real(), offset, n, lockFlags);
    };
    f->methods.xShmBarrier = [](sqlite3_file* file) { Of(file)->real()->pMethods->xShmBarrier(Of(file)->real()); };
    f->methods.xShmUnmap = [](sqlite3_file* file, int del) {
      return Of(file)->real()->pMethods->xShmUnmap(Of(file)->real(), del);
    };
    f->methods.iVersion = 2;  // no memory-mapped reads or writes around the budget
    f->methods.xFetch = nullptr;
    f->methods.xUnfetch = nullptr;
    f->base.pMethods = &f->methods;
    return SQLITE_OK;
  }

  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultyDisk* d = Of(vfs);
    if (d->readOnly_ && d->Governs(name)) return SQLITE_IOERR_DELETE;
    return d->real_->xDelete(d->real_, name, syncDir);
  }

  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    FaultyDisk* d = Of(vfs);
    const int rc = d->real_->xAccess(d->real_, name, flags, out);
    if (rc == SQLITE_OK && d->readOnly_ && d->Governs(name) && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
  }

  std::string folder_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  long long budget_ = -1;
  bool readOnly_ = false;
  // Counted from every thread that uses the store's files.
  std::atomic<int> refused_{0};
  std::atomic<int> writes_{0};
  std::thread::id owner_ = std::this_thread::get_id();
  std::atomic<int> syncsHere_{0};
  std::atomic<int> syncsElsewhere_{0};
  std::atomic<int> logStarts_{0};
};

}  // namespace engine::testing
