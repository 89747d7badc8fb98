#pragma once
// Tries moves on copies of the running game: each try runs in a forked copy of the
// process (the whole table state comes along: cells, movers, bricks, bridges, lasers,
// the ball and the physics world), which enters the sandbox, drops the renderer, plays
// the move for a bounded number of frames and sends back a small outcome. The parent's
// own game is never touched, so the same state and tries give the same answers on any
// machine; how many copies run at once changes only the wall time.
#include <functional>
#include <vector>

namespace engine {
class World;
}

struct LookAheadOutcome {
  int cellsBurst = 0;   // cells burst during the try
  int framesAlive = 0;  // frames the ball stayed in play (the budget when it never left)
  bool won = false;     // the picture was completed
  bool valid = false;   // the copy reported back
};

class LookAhead {
 public:
  // Runs in the copy: plays try number `index` on the world and tells what came of it.
  using Try = std::function<LookAheadOutcome(engine::World&, int index)>;

  // Copies at once (1: one after another). From BLOTBALL_LOOKAHEAD_JOBS, else up to 4.
  static int DefaultParallel();

  // Runs `count` tries, at most `parallel` at a time; outcomes in try order. A copy that
  // fails to start or to report gives an invalid outcome.
  static std::vector<LookAheadOutcome> Run(engine::World& world, int count, const Try& play, int parallel);
};
