/*
 * Forks one child per try, lets it play on its own copy of the world and brings a small result
 * struct back through a pipe. Run starts children until the limit is reached, then waits for the
 * oldest before starting another. Collect both reads a result and reaps its child, so each started
 * child must pass through it once.
 */
#include "autopilot/LookAhead.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <thread>

#include "engine/core/Sandbox.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace {

struct Running {
  pid_t pid = -1;
  int fd = -1;
  int index = 0;
};

// Raw struct bytes can cross the pipe because parent and copy run the same program image. A short
// read or a non-zero exit leaves the slot at its default, which is invalid.
void Collect(Running& r, std::vector<LookAheadOutcome>& out) {
  LookAheadOutcome o;
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&o);
  while (got < sizeof o) {
    const ssize_t n = ::read(r.fd, bytes + got, sizeof o - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(r.fd);
  int status = 0;
  ::waitpid(r.pid, &status, 0);
  if (got == sizeof o && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    o.valid = true;
    out[static_cast<std::size_t>(r.index)] = o;
  }
}

}  // namespace

int LookAhead::DefaultParallel() {
  if (const char* v = std::getenv("BLOTBALL_LOOKAHEAD_JOBS")) {
    const int n = std::atoi(v);
    if (n >= 1) return n;
  }
  // hardware_concurrency may report 0 when it cannot tell, which the clamp turns into 1; 16 cores
  // give 4.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

std::vector<LookAheadOutcome> LookAhead::Run(engine::World& world, int count, const Try& play, int parallel) {
  std::vector<LookAheadOutcome> out(static_cast<std::size_t>(std::max(0, count)));
  parallel = std::max(1, parallel);
  std::vector<Running> running;
  std::fflush(nullptr);  // nothing buffered may be written twice
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(running.size()) >= parallel) {
      Collect(running.front(), out);
      running.erase(running.begin());
    }
    int fds[2];
    if (::pipe(fds) != 0) continue;
    engine::LockForFork();
    const pid_t pid = ::fork();
    engine::UnlockAfterFork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      continue;
    }
    if (pid == 0) {  // the copy: never returns
      ::close(fds[0]);
      engine::EnterSandbox();
      if (auto* render = world.FindService<engine::RenderService>()) render->SetRenderer(nullptr);
      const LookAheadOutcome o = play(world, i);
      const char* bytes = reinterpret_cast<const char*>(&o);
      // A write may take just part of the bytes, hence the loop. Leaving through _exit keeps the
      // copy from running the exit handlers and flushing the stdio buffers it inherited.
      std::size_t sent = 0;
      while (sent < sizeof o) {
        const ssize_t n = ::write(fds[1], bytes + sent, sizeof o - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::_exit(sent == sizeof o ? 0 : 1);
    }
    ::close(fds[1]);
    running.push_back({pid, fds[0], i});
  }
  for (Running& r : running) Collect(r, out);
  return out;
}
