/*
 * Plays every chosen table with several seeds, each round in its own child process, and judges the
 * tables by their wins. FindTables lists the tables, RunAll keeps a limited number of children
 * going and gathers their output through pipes, and Finish turns that output into a round's
 * result. RunVerifyTables then prints the rounds and the verdict per table, writes the JSON report
 * if asked and returns the exit code: 0 when all tables pass, 1 when some fall short, 2 when no
 * table matches or the report cannot be written.
 */
#include "autopilot/VerifyTables.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "autopilot/RoundRecord.h"
#include "engine/app/AppOptions.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Wall seconds after which a round's process is stopped and counted as a failure.
constexpr int kRoundWallLimitSeconds = 600;

// Sort key that puts numbered levels in numeric order, so "2" comes before "10", then "boss", then
// names that are not plain numbers: "3b" stops the parse at the b and ranks 2000.
int LevelRank(const std::string& level) {
  if (level == "boss") return 1000;
  char* end = nullptr;
  const long n = std::strtol(level.c_str(), &end, 10);
  return end && *end == 0 ? static_cast<int>(n) : 2000;
}

// One running child. The parent owns the pipe's read end, the process to reap and the data folder;
// RunAll closes and reaps, Finish deletes the folder.
struct Job {
  std::size_t round = 0;  // index into the rounds
  pid_t pid = -1;
  int fd = -1;
  std::string output;
  std::string dataDir;
  Clock::time_point start;
};

int Jobs() {
  if (const char* v = std::getenv("BLOTBALL_VERIFY_JOBS")) {
    // Text that is no number reads as 0 and falls through to the core count, which is itself
    // raised to 1 if unknown.
    const int n = std::atoi(v);
    if (n >= 1) return n;
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Starts one round of the autopilot in a child process with its own empty data folder.
bool Spawn(Job& job, const std::string& program, const VerifyRound& r) {
  // mkdtemp replaces the X's in place with a unique suffix, so the string must be writable and
  // holds the real path afterwards.
  std::string pattern = (fs::temp_directory_path() / "blotball-verify-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  job.dataDir = pattern;
  // The parent closes its write end before the next Spawn, so later children do not inherit it.
  // End of file on the read end therefore means that this round's process, and any copies it
  // forked, have let go of their output.
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const std::string seed = std::to_string(r.seed);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::setenv("BLOTBALL_DATA_DIR", job.dataDir.c_str(), 1);
    ::setenv("BLOTBALL_LOOKAHEAD_JOBS", "1", 1);  // the rounds themselves fill the cores
    ::unsetenv("BLOTBALL_QUIET");
    const char* argv[] = {program.c_str(), "--headless",    "--no-draw", "--autoplay", "--style", r.style.c_str(),
                          "--level",       r.level.c_str(), "--seed",    seed.c_str(), nullptr};
    ::execv(program.c_str(), const_cast<char* const*>(argv));
    // Reached if execv fails. stderr already goes into the pipe, so this text can become the
    // round's error message in Finish.
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    ::_exit(127);
  }
  ::close(fds[1]);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  job.pid = pid;
  job.fd = fds[0];
  job.start = Clock::now();
  return true;
}

// Returns the last line that starts with the prefix, or with an empty prefix the last line that is
// not empty. A final line without a newline counts too.
std::string LastLine(const std::string& text, const std::string& prefix) {
  std::string found;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    if (prefix.empty() ? !line.empty() : line.rfind(prefix, 0) == 0) found = line;
    pos = end + 1;
  }
  return found;
}

// Reads the round's result from what its process wrote.
void Finish(Job& job, VerifyRound& r, int status, bool killed) {
  r.wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - job.start).count();
  std::error_code ec;
  fs::remove_all(job.dataDir, ec);
  // For style wood and level 3 this is "autoplay: wood 3 ", and the rest of the line goes to the
  // parser. The trailing space keeps level 3 from matching a line for level 30.
  const std::string prefix = "autoplay: " + r.style + " " + r.level + " ";
  const std::string line = LastLine(job.output, prefix);
  const auto s = line.empty() ? std::nullopt : ParseRoundSummary(line.substr(prefix.size()));
  // A summary that parses decides the result, even if the process was killed afterwards or exited
  // with an error code.
  if (s) {
    r.outcome = s->outcome;
    r.cellsBurst = s->cellsBurst;
    r.cellsTotal = s->cellsTotal;
    r.launches = s->launches;
    r.ballsLeft = s->ballsLeft;
    r.gameSeconds = s->gameSeconds;
    if (r.outcome == "timeout") r.error = "the round ended neither won nor lost in its time";
    return;
  }
  r.outcome = "error";
  if (killed) {
    r.error = "no result after " + std::to_string(kRoundWallLimitSeconds) + " s of wall time";
  } else {
    // Without a summary the best explanation is the last "error: " line, then the last line of any
    // kind, then a fixed text.
    const std::string err = LastLine(job.output, "error: ");
    const std::string last = LastLine(job.output, "");
    r.error = !err.empty() ? err : !last.empty() ? last : "the round gave no result";
    if (WIFSIGNALED(status)) r.error += " (signal " + std::to_string(WTERMSIG(status)) + ")";
  }
}

// Single-threaded loop: fill the free slots, wait for output, drain each pipe, then retire the
// rounds that ended or ran out of time. It ends when nothing is queued and nothing runs.
void RunAll(std::vector<VerifyRound>& rounds, const std::string& program, bool progress) {
  const int jobs = Jobs();
  std::deque<std::size_t> todo;
  for (std::size_t i = 0; i < rounds.size(); ++i) todo.push_back(i);
  std::vector<Job> running;
  std::size_t done = 0, won = 0;
  const auto t0 = Clock::now();
  auto showProgress = [&] {
    if (!progress) return;
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    std::fprintf(stderr, "\rverify: %zu/%zu rounds, %zu won, %.0f s ", done, rounds.size(), won, s);
    std::fflush(stderr);
  };
  showProgress();
  while (!todo.empty() || !running.empty()) {
    while (!todo.empty() && static_cast<int>(running.size()) < jobs) {
      Job job;
      job.round = todo.front();
      todo.pop_front();
      // A failed start is recorded and counted as done, and the inner loop goes on to the next
      // round, so one failure does not stop the rest.
      if (!Spawn(job, program, rounds[job.round])) {
        rounds[job.round].outcome = "error";
        rounds[job.round].error = "cannot start a process for the round";
        ++done;
        continue;
      }
      running.push_back(std::move(job));
    }
    // Rebuilt on each pass because running changes. The 200 ms limit on the wait lets the
    // wall-time check below run even when no child writes anything.
    std::vector<pollfd> fds;
    for (const Job& j : running) fds.push_back({j.fd, POLLIN, 0});
    ::poll(fds.data(), fds.size(), 200);
    for (std::size_t i = 0; i < running.size();) {
      Job& j = running[i];
      char buf[4096];
      bool eof = false;
      // The pipe is non-blocking, so the loop drains what is there: a negative result means
      // nothing more for now and leaves eof false, while 0 means that the write ends are closed.
      for (;;) {
        const ssize_t n = ::read(j.fd, buf, sizeof buf);
        if (n > 0) {
          j.output.append(buf, static_cast<std::size_t>(n));
          // Beyond 1 MiB just the newest 512 KiB are kept. The tail is what matters, since the
          // summary is searched for from the last line that matches.
          if (j.output.size() > (1u << 20)) j.output.erase(0, j.output.size() - (1u << 19));
          continue;
        }
        eof = n == 0;
        break;
      }
      const bool late = Clock::now() - j.start > std::chrono::seconds(kRoundWallLimitSeconds);
      if (!eof && !late) {
        ++i;
        continue;
      }
      // The kill must come before waitpid, which would otherwise block on a child that is still
      // playing.
      if (late) ::kill(j.pid, SIGKILL);
      int status = 0;
      ::waitpid(j.pid, &status, 0);
      ::close(j.fd);
      // A round that reached end of file on the same pass as the limit does not count as killed,
      // so its own output explains the result.
      Finish(j, rounds[j.round], status, late && !eof);
      ++done;
      if (rounds[j.round].outcome == "won") ++won;
      // j refers into the vector and is dead after the erase, so the outcome is read first. The
      // next job moves into slot i, which is why i does not advance here.
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      showProgress();
    }
  }
  if (progress) std::fprintf(stderr, "\n");
}

}  // namespace

std::vector<VerifyTable> FindTables(const std::string& assetsDir, const std::string& style, const std::string& level) {
  std::vector<VerifyTable> out;
  for (const char* s : {"wood", "steam", "neon"}) {
    if (!style.empty() && style != s) continue;
    // With the error code a missing levels folder gives an empty listing instead of an exception,
    // and the style simply adds no tables.
    std::error_code ec;
    std::vector<std::string> levels;
    for (const auto& e : fs::directory_iterator(fs::path(assetsDir) / "styles" / s / "levels", ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("LEVEL_", 0) != 0 || e.path().extension() != ".json") continue;
      // Cuts the 6 characters of "LEVEL_" and the 5 of ".json": "LEVEL_12.json" has 13, so 2
      // remain and the level is "12".
      levels.push_back(name.substr(6, name.size() - 6 - 5));
    }
    std::sort(levels.begin(), levels.end(),
              [](const std::string& a, const std::string& b) { return LevelRank(a) < LevelRank(b); });
    for (const std::string& l : levels)
      if (level.empty() || level == l) out.push_back({s, l});
  }
  return out;
}

// One seed needs 1 win, two need 2, and three or more need 3. Zero seeds still need 1, so a table
// without rounds cannot pass.
int WinsNeeded(int seeds) { return std::min(3, std::max(1, seeds)); }

int RunVerifyTables(const engine::AppOptions& o, const std::string& program, const std::string& assetsDir) {
  const std::vector<VerifyTable> tables = FindTables(assetsDir, o.style, o.level);
  if (tables.empty()) {
    std::fprintf(stderr, "verify: no table matches%s%s%s%s under %s/styles\n", o.style.empty() ? "" : " style ",
                 o.style.c_str(), o.level.empty() ? "" : " level ", o.level.c_str(), assetsDir.c_str());
    return 2;
  }
  std::vector<VerifyRound> rounds;
  for (const VerifyTable& t : tables)
    for (int seed = 1; seed <= o.seeds; ++seed) {
      VerifyRound r;
      r.style = t.style;
      r.level = t.level;
      r.seed = seed;
      rounds.push_back(r);
    }
  const auto t0 = Clock::now();
  // The progress line rewrites itself with a carriage return, so it is shown when stderr is a
  // terminal and left out of redirected logs.
  RunAll(rounds, program, ::isatty(STDERR_FILENO) != 0);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();

  std::printf("%-6s %-5s %4s  %-7s %7s %8s %5s %8s %8s\n", "style", "level", "seed", "result", "cells", "launches",
              "balls", "game s", "wall ms");
  for (const VerifyRound& r : rounds) {
    const std::string cells = std::to_string(r.cellsBurst) + "/" + std::to_string(r.cellsTotal);
    std::printf("%-6s %-5s %4d  %-7s %7s %8d %5d %8.2f %8lld\n", r.style.c_str(), r.level.c_str(), r.seed,
                r.outcome.c_str(), cells.c_str(), r.launches, r.ballsLeft, r.gameSeconds, r.wallMs);
    if (!r.error.empty())
      std::printf("verify: %s %s seed %d failed: %s\n", r.style.c_str(), r.level.c_str(), r.seed, r.error.c_str());
  }
  const int need = WinsNeeded(o.seeds);
  nlohmann::json report;
  report["seeds"] = o.seeds;
  report["winsNeeded"] = need;
  report["wallSeconds"] = wall;
  nlohmann::json jr = nlohmann::json::array(), jt = nlohmann::json::array();
  for (const VerifyRound& r : rounds)
    jr.push_back({{"style", r.style},
                  {"level", r.level},
                  {"seed", r.seed},
                  {"result", r.outcome},
                  {"cellsBurst", r.cellsBurst},
                  {"cellsTotal", r.cellsTotal},
                  {"launches", r.launches},
                  {"ballsLeft", r.ballsLeft},
                  {"gameSeconds", r.gameSeconds},
                  {"wallMs", r.wallMs},
                  {"error", r.error}});
  std::vector<std::string> short_;
  for (const VerifyTable& t : tables) {
    int wins = 0;
    // Rounds are matched by style and level, so errors, losses and timeouts all simply fail to add
    // a win.
    for (const VerifyRound& r : rounds)
      if (r.style == t.style && r.level == t.level && r.outcome == "won") ++wins;
    const bool pass = wins >= need;
    if (!pass) short_.push_back(t.style + " " + t.level);
    std::printf("%s %s: won %d/%d seeds%s\n", t.style.c_str(), t.level.c_str(), wins, o.seeds,
                pass ? "" : " - falls short");
    jt.push_back({{"style", t.style}, {"level", t.level}, {"wins", wins}, {"seeds", o.seeds}, {"pass", pass}});
  }
  report["rounds"] = jr;
  report["tables"] = jt;
  report["pass"] = short_.empty();
  std::string shortList;
  for (const std::string& s : short_) shortList += (shortList.empty() ? "" : ", ") + s;
  std::printf("verify: %zu tables, %zu pass (won on >= %d of %d seeds)%s%s, %.1f s\n", tables.size(),
              tables.size() - short_.size(), need, o.seeds, short_.empty() ? "" : "; short: ", shortList.c_str(), wall);
  std::fflush(stdout);
  // The tables are printed and flushed before this, so the results are out even if writing fails.
  // A failed write returns 2 whatever the verdict was.
  if (!o.report.empty()) {
    const std::string text = report.dump(1) + "\n";
    if (!engine::files::WriteAtomic(o.report, text.data(), text.size())) {
      std::fprintf(stderr, "verify: cannot write the report %s\n", o.report.c_str());
      return 2;
    }
  }
  return short_.empty() ? 0 : 1;
}
