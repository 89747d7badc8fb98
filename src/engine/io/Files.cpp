/*
 * Locates the per-user data folder and gives the rest of the engine path helpers and whole-file
 * reads and writes on top of POSIX calls. The folder is worked out on the first DataDir() call,
 * created, swept of leftovers from dead processes and cached under a mutex. WriteAtomic builds a
 * temporary file next to the target and renames it into place; the process id in that file's name
 * is what lets RemoveStaleTemporaries tell a leftover from a write in progress. Successful writes,
 * renames and removals end in NoteWrite, so WriteCount shows whether anything changed on disk.
 */
#include "engine/io/Files.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Sandbox.h"

namespace engine::files {
namespace {

std::mutex g_dirMutex;
std::optional<std::string> g_dataDir;
// Shared by the threads of this process, so two writes to the same target still get different
// temporary names.
std::atomic<unsigned> g_tempCounter{0};
std::atomic<std::uint64_t> g_writeCount{0};

// Stops at one character, so "/" stays the root instead of becoming an empty path.
std::string StripTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string ErrorText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string FindDataDir() {
  const char* env = std::getenv("BLOTBALL_DATA_DIR");
  // A variable that is set but empty counts as unset.
  if (env && *env) return StripTrailingSlashes(env);
  if (char* pref = SDL_GetPrefPath("blotball", "blotball")) {
    std::string dir = StripTrailingSlashes(pref);
    SDL_free(pref);
    return dir;
  }
  LogError(std::string("no per-user data folder (") + SDL_GetError() + "); using ./blotball-data");
  return "blotball-data";
}

// Writes all of size bytes, retrying short writes and interruptions.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write moves the pointer on by n, and the next round sends only the rest.
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void SyncDir(const std::string& dir) {
  // A bare file name has an empty parent, which means the current folder.
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // makes the rename itself durable; a failure here loses nothing
  ::close(fd);
}

}  // namespace

const std::string& DataDir() {
  std::lock_guard lock(g_dirMutex);
  if (!g_dataDir) {
    g_dataDir = FindDataDir();
    // A failure is only logged: the path is cached and returned anyway, and later writes into it
    // report their own errors.
    if (!MakeDirs(*g_dataDir)) LogError("could not create the data folder " + *g_dataDir);
    // Once per folder and run: a later sweep could race a write of this run in progress.
    static auto* swept = new std::set<std::string>;
    if (swept->insert(*g_dataDir).second) RemoveStaleTemporaries(*g_dataDir);
  }
  return *g_dataDir;
}

void ResetDataDir() {
  std::lock_guard lock(g_dirMutex);
  g_dataDir.reset();
}

std::string DataPath(std::string_view name) { return Join(DataDir(), name); }

std::string Join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  while (a.size() > 1 && a.back() == '/') a.remove_suffix(1);
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  std::string out(a);
  // With a = "/" the trimming loop leaves the slash in place, so Join("/", "x") gives "/x" and not
  // "//x".
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

// Trailing slashes are dropped first, so "saves/a/" gives "saves". The root is its own parent,
// which callers that climb upwards must check for.
std::string ParentDir(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool MakeDirs(const std::string& path) {
  if (path.empty()) return true;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = ParentDir(path);
  // Parents are made first. The recursion ends at an existing folder, at an empty parent (relative
  // path) or at the root, where parent equals path.
  if (!parent.empty() && parent != path && !MakeDirs(parent)) return false;
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  // Another process may have created the folder between the stat and the mkdir; that counts as
  // success if it really is a folder.
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::uint64_t WriteCount() { return g_writeCount.load(); }
void NoteWrite() { ++g_writeCount; }

bool Remove(const std::string& path) {
  if (std::remove(path.c_str()) == 0) {
    NoteWrite();
    return true;
  }
  // Nothing there to begin with is success too, but it isn't counted as a write.
  return errno == ENOENT;
}

bool Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) {
    NoteWrite();
    return true;
  }
  LogError("could not rename " + from + " to " + to + ": " + ErrorText(errno));
  return false;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) LogError("could not open " + path + ": " + ErrorText(errno));
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  struct stat st {};
  // Opening a folder read-only succeeds, so it has to be caught here to give a clear message.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    LogError("could not read " + path + ": it is a folder");
    ::close(fd);
    return std::nullopt;
  }
  // The size is only a hint for the allocation. The loop reads until end of file, so a file that
  // grew or reports size 0 is still read whole.
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      LogError("could not read " + path + ": " + ErrorText(errno));
      ::close(fd);
      return std::nullopt;
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

std::optional<std::string> ReadText(const std::string& path) {
  auto bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

namespace {

// The process id in a name ending in ".tmp-PID-N", or 0 when the name is not of that form.
long TemporaryOwner(const std::string& name) {
  // For "save.tmp-4711-3" the mark is at 4, rest is "4711-3", dash is 4 and the result is 4711. At
  // most nine digits are accepted, so stol can't overflow even a 32-bit long.
  const auto mark = name.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string rest = name.substr(mark + 5);
  const auto dash = rest.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size() || dash > 9) return 0;
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
  return std::stol(rest.substr(0, dash));
}

// Signal 0 delivers nothing and only tests that the process exists. EPERM means it exists but
// belongs to another user, so its file is kept.
bool ProcessAlive(long pid) { return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

int RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  // Names are collected first and deleted after closedir, so the folder doesn't change while it is
  // being listed.
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    const long owner = TemporaryOwner(name);
    if (owner <= 0 || ProcessAlive(owner)) continue;
    struct stat st {};
    const std::string full = Join(dir, name);
    // lstat doesn't follow links, so a symbolic link with a matching name is left alone.
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) stale.push_back(full);
  }
  ::closedir(d);
  int removed = 0;
  for (const auto& f : stale) {
    if (::unlink(f.c_str()) == 0) ++removed;
    else LogWarning("could not remove the stale temporary file " + f + ": " + ErrorText(errno));
  }
  if (removed > 0)
    LogWarning("removed " + std::to_string(removed) + " temporary files left by an interrupted write in " + dir);
  return removed;
}

bool WriteAtomic(const std::string& path, const void* data, std::size_t size) {
  // The caller gets false here without a log line.
  if (InSandbox()) return false;  // a look-ahead copy of the game writes nothing
  const std::string dir = ParentDir(path);
  std::string temp;
  int fd = -1;
  // O_EXCL refuses a name that already exists, in which case the next counter value is tried. Any
  // other error ends the loop at once, since a new name wouldn't cure it.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    LogError("could not write " + path + ": " + ErrorText(errno));
    return false;
  }
  // Keep the permissions of the file being replaced.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  // The data must be on disk before the rename; otherwise a power cut could leave the new name
  // pointing at incomplete contents.
  const bool written = WriteAll(fd, static_cast<const std::uint8_t*>(data), size) && ::fsync(fd) == 0;
  // Saved because close may overwrite errno before the message is built.
  const int writeErr = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    LogError("could not write " + path + ": " + ErrorText(written ? errno : writeErr));
    ::unlink(temp.c_str());
    return false;
  }
  // The temporary file sits in the target's own folder, so the rename stays within one file system
  // and replaces the target in a single step.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    LogError("could not write " + path + ": " + ErrorText(errno));
    ::unlink(temp.c_str());
    return false;
  }
  SyncDir(dir);
  NoteWrite();
  return true;
}

}  // namespace engine::files
