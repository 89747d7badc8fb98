/*
 * Plays rounds by itself through the same joystick and touch handlers that a finger drives. Update
 * follows the current round and its end, and Play either acts on the plan it holds or leaves a
 * request in pending_. AfterFrame answers that request: Decide tries every candidate plan in a
 * copy of the world and keeps the one of greatest worth, which Play carries out from the next
 * frame on. Within a copy the same code runs with inCopy_ set, so it follows the tried plan and
 * then goes on by reflex. Without look-ahead it launches the first candidate and swings by reflex.
 */
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <cstdio>
#include <cstdlib>

#include "autopilot/LookAhead.h"
#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/TypeStateInput.h"
#include "core/ValuesIndication.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Screen.h"
#include "input/InputControl.h"
#include "input/Joystick.h"
#include "input/Touch.h"
#include "round/GameManager.h"
#include "round/GameScene.h"
#include "table/Level.h"
#include "table/ball/BallController.h"
#include "table/cells/ColorCellGroup.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The ball waits this long at the start point before its launch (it settles first).
constexpr int kSettleFrames = 20;
// Pointer ids of the autopilot's two fingers (below the keyboard's virtual pointers).
constexpr int kLeftFinger = -300, kRightFinger = -301;
// Reflex swing: hold and rest, in frames.
constexpr int kReflexHold = 14, kReflexRest = 8;
// Frames between two flipper decisions.
constexpr int kFlipCooldown = 10;
// A ball coming down faster than this is worth a look-ahead before a swing.
constexpr float kFallingSpeed = 1.0f;

// Gives def when the core, its model or the indication is absent, so callers can ask at any stage
// of loading.
int Value(TypeIndicationValue* type, int def = 0) {
  Core* core = Core::Registered();
  ValuesIndication* v = core && core->Model ? core->Model->GetValuesIndication(type) : nullptr;
  return v ? v->GetInt(0) : def;
}

bool IsWinScreen(const TypeScreen* s, const TypesScreens& t) {
  return s && (s == t.SCREEN_WINDOW_WIN || s == t.SCREEN_WINDOW_WIN_STAR1 || s == t.SCREEN_WINDOW_WIN_STAR2 ||
               s == t.SCREEN_WINDOW_WIN_STAR3 || s == t.SCREEN_WINDOW_WIN_BOSS);
}

// The single flipper field and the list may name the same flipper, so each is added once; null
// entries are dropped.
std::vector<Flipper*> FlippersOf(const FlipperZone& zone, bool left) {
  std::vector<Flipper*> out;
  auto add = [&out](Flipper* f) {
    if (f && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
  };
  add(left ? zone.leftFlipper.Get() : zone.rightFlipper.Get());
  for (const auto& f : left ? zone.listLeftFlipper : zone.listRightFlipper) add(f.Get());
  return out;
}

// The planner's worth of a try: cells first, then the time the ball stayed in play; a
// ball lost within the look-ahead costs `lossCost` (a few cells while balls remain, more
// than any number of cells for the last one).
long long Worth(const LookAheadOutcome& o, bool lost, long long lossCost) {
  // This equals the starting value of the search in Decide, which needs a strictly greater worth,
  // so an invalid try never displaces another.
  if (!o.valid) return std::numeric_limits<long long>::min();
  // With balls left, a try that bursts 3 cells and loses the ball after 200 frames is worth 3000 +
  // 200 - 5000 = -1800, less than the 150 of one that bursts nothing but stays in play for 150
  // frames.
  return (o.won ? 100000000LL : 0) + o.cellsBurst * 1000LL + o.framesAlive - (lost ? lossCost : 0);
}

}  // namespace

namespace {
bool TypeStateInputPlaying(GameManager& game) {
  InputControl* input = game.inputControl.Get();
  return input && input->state() == TypeStateInput::PlayGame;
}
}  // namespace

// A missing group also gives 0, so a result of 0 alone does not prove a win; Decide also asks that
// there were cells before.
int Autopilot::RemainingCells(Level& level) {
  ColorCellGroup* g = level.colorCellGroup.Get();
  return g ? static_cast<int>(g->listColorCell.size()) : 0;
}

// The fingers are marked as lifted without sending a touch-up, because the presses went to the
// input of the previous round.
void Autopilot::StartRound(GameManager& game, Level& level) {
  round_ = &game;
  record_.Begin(level);
  roundStart_ = world().time().time;
  roundOver_ = false;
  lastScreen_ = nullptr;
  havePlan_ = false;
  pending_ = Pending::None;
  waitFrames_ = 0;
  fingerLeft_ = fingerRight_ = false;
  holdLeft_ = holdRight_ = restLeft_ = restRight_ = 0;
}

// The round is marked over first, which stops Update from playing on and WatchEnd from ending it
// twice. A win counts one ball more than the indicator shows, so a counter of 2 is recorded as 3.
void Autopilot::EndRun(RoundRecord::End end, int exitCode) {
  roundOver_ = true;
  Core* core = Core::Registered();
  const int score = core && core->Data ? Value(core->Data->typesIndication.INDICATION_SCORE) : 0;
  const int balls = core && core->Data ? Value(core->Data->typesIndication.INDICATION_COUNTER_BALL) : 0;
  record_.Finish(end, score, end == RoundRecord::End::Won ? balls + 1 : balls, world().time().time - roundStart_);
  // A try inside a look-ahead may reach the end of the round too; it must neither log a result nor
  // quit.
  if (inCopy_) return;
  const Model* m = core ? core->Model : nullptr;
  const std::string where = m ? m->current_style() + " " + m->current_level() : std::string("?");
  engine::Log("autoplay: " + where + " " + record_.Summary());
  // A non-zero exit code quits even when quitAfterRound_ is off, so a timed-out round does not
  // lead into another.
  if (quit_ && (quitAfterRound_ || exitCode != 0)) quit_(exitCode);
}

void Autopilot::WatchEnd(GameManager& game) {
  Core* core = Core::Registered();
  if (!core || !core->Model || !core->Data || roundOver_) return;
  const TypeScreen* screen = core->Model->typeScreenCurrent();
  const auto& s = core->Data->typesScreens;
  // The screen is judged only when it changes, so one that stays up is not examined again every
  // frame.
  if (screen != lastScreen_) {
    lastScreen_ = screen;
    if (IsWinScreen(screen, s)) return EndRun(RoundRecord::End::Won, 0);
    if (screen == s.SCREEN_WINDOW_LOSE) return EndRun(RoundRecord::End::Lost, 0);
  }
  (void)game;
  if (world().time().time - roundStart_ > kMaxRoundSeconds) EndRun(RoundRecord::End::TimedOut, 3);
}

void Autopilot::Update() {
  // The round controller is looked up only when a scene load replaced it.
  GameManager* game = round_.Get();
  if (!game) game = FindGameManager(world());
  Level* level = game ? game->level.Get() : nullptr;
  if (!game || !level) return;
  // A different round controller means a new scene, so records, plans and finger states start
  // afresh before anything is observed.
  if (game != round_.Get()) StartRound(*game, *level);
  record_.Observe(world().time().frameCount);
  WatchEnd(*game);
  if (!roundOver_) Play(*game, *level);
}

bool Autopilot::PullJoystick(GameManager& game, engine::Vec2 pull, float koef) {
  InputControl* input = game.inputControl.Get();
  Joystick* j = input ? input->joystick.Get() : nullptr;
  if (!j || !j->IsEnabled() || j->IsPressed()) return false;
  const float len = std::sqrt(pull.x * pull.x + pull.y * pull.y);
  // Written as a negation so that a NaN length is refused along with zero; the division below
  // needs a positive length.
  if (!(len > 0)) return false;
  // Press, pull the knob out in the direction, release: what a finger does.
  j->IsPressed(true);
  // Only the direction of pull matters, as it is normalised; koef sets the strength. A pull of (0,
  // -3) with koef 0.8 puts the knob straight down at 0.8 of dragRadius. The offset must be set
  // before SentDataJoystick, and both must happen between press and release.
  j->SetStickOffset(pull / len * (std::clamp(koef, 0.0f, 1.0f) * j->dragRadius));
  j->SentDataJoystick();
  j->IsPressed(false);
  return true;
}

// A touch event is sent only when the state changes, so callers may repeat the wanted state every
// frame. If the touch is missing, held stays as it was and the next call tries again.
void Autopilot::HoldSide(GameManager& game, bool left, bool down) {
  bool& held = left ? fingerLeft_ : fingerRight_;
  if (held == down) return;
  // With a single flipper touch, a raised flipper is kept up: lifting the finger ends it.
  Core* core = Core::Registered();
  // Returning before held changes keeps the finger recorded as down, so the release is tried again
  // on later calls and goes through once play stops or the mode flag clears.
  if (!down && core && core->Model && core->Model->isOneTouchMode && core->Model->isOneTouchModeUseAction &&
      TypeStateInputPlaying(game))
    return;
  InputControl* input = game.inputControl.Get();
  Touch* touch = input ? input->touch.Get() : nullptr;
  if (!touch) return;
  held = down;
  const engine::Screen& screen = engine::Screen::Of(world());
  engine::PointerEvent e;
  e.pointerId = left ? kLeftFinger : kRightFinger;
  // The touch lands in the middle of the left or right half: on a screen 1000 wide, at x = 250 or
  // x = 750.
  e.position = {(left ? 0.25f : 0.75f) * screen.width(), 0.75f * screen.height()};
  e.pressPosition = e.position;
  if (down) touch->OnTouchDown(e);
  else touch->OnTouchUp(e);
}

// Reports the sides whose flippers the ball is at or will reach within 0.3 seconds. Without a
// ball, a body or a flipper zone neither side is near, so no swing is made.
Autopilot::Sides Autopilot::NearFlippers(Level& level) const {
  Sides s;
  BallController* ball = level.ballController.Get();
  FlipperZone* zone = level.flipperZone.Get();
  if (!ball || !zone || !ball->thisBody) return s;
  const engine::Vec3 p = ball->node()->position();
  const engine::Vec2 v = ball->thisBody->velocity();
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    for (Flipper* f : FlippersOf(*zone, left)) {
      const engine::Vec3 h = f->node()->position();
      // Where the ball will be a few frames on, measured along the blade from the hinge.
      for (float t : {0.0f, 0.1f, 0.2f, 0.3f}) {
        // Free flight without collisions: 4.9 * t * t is the fall under a gravity of about 9.8. A
        // ball with v.y = -5 is 1.0 + 0.196 = 1.196 lower after 0.2 seconds.
        const float x = p.x + v.x * t, y = p.y + v.y * t - 4.9f * t * t;
        // The sign mirrors the right side, so positive values run from the hinge towards larger x
        // on the left and smaller x on the right, and one window fits both.
        const float along = (x - h.x) * (left ? 1.0f : -1.0f);
        // The velocity test uses the present speed, not the predicted one: a ball already rising
        // at 1.5 or more is leaving and needs no swing.
        if (along > -0.4f && along < 2.4f && y - h.y > -0.7f && y - h.y < 1.3f && v.y < 1.5f) {
          (left ? s.nearLeft : s.nearRight) = true;
          break;
        }
      }
    }
  }
  return s;
}

// A near ball starts a hold of 14 frames followed by 8 frames of rest. The rest matters because a
// flipper kept raised could not strike again; while either counter runs, a near ball does not
// restart the swing. The ticks come after HoldSide, so the finger is down for the full 14 frames.
void Autopilot::Reflex(GameManager& game, Level& level) {
  const Sides s = NearFlippers(level);
  if (s.nearLeft && holdLeft_ <= 0 && restLeft_ <= 0) holdLeft_ = kReflexHold;
  if (s.nearRight && holdRight_ <= 0 && restRight_ <= 0) holdRight_ = kReflexHold;
  auto tick = [](int& hold, int& rest) {
    if (hold > 0 && --hold == 0) rest = kReflexRest;
    else if (rest > 0) --rest;
  };
  HoldSide(game, true, holdLeft_ > 0);
  HoldSide(game, false, holdRight_ > 0);
  tick(holdLeft_, restLeft_);
  tick(holdRight_, restRight_);
}

// Steps are timed from planFrame_: one with atFrame 4 and holdFrames 14 keeps the finger down from
// frame 4 to 17. At frame 18 the finger is lifted and the plan dropped. A plan without steps is
// dropped at its first call.
void Autopilot::FollowFlips(GameManager& game) {
  const long long at = world().time().frameCount - planFrame_;
  bool left = false, right = false, pendingSteps = false;
  for (const FlipStep& f : plan_.flips) {
    if (at >= f.atFrame && at < f.atFrame + f.holdFrames) (f.left ? left : right) = true;
    if (at < f.atFrame + f.holdFrames) pendingSteps = true;
  }
  HoldSide(game, true, left);
  HoldSide(game, false, right);
  if (!pendingSteps) havePlan_ = false;
}

void Autopilot::Play(GameManager& game, Level& level) {
  InputControl* input = game.inputControl.Get();
  if (!input) return;
  if (input->state() == TypeStateInput::StartBall) {
    HoldSide(game, true, false);
    HoldSide(game, false, false);
    holdLeft_ = holdRight_ = restLeft_ = restRight_ = 0;
    // The first 19 frames return here and the twentieth goes on. The counter is then left to run,
    // so a plan chosen now is launched in the next frame without another wait.
    if (++waitFrames_ < kSettleFrames) return;
    if (havePlan_ && plan_.launch) {
      // The plan is spent before the pull is tried, so a joystick that refuses leads to a new plan
      // instead of repeating the old one.
      havePlan_ = false;
      if (PullJoystick(game, plan_.pull, plan_.koef)) {
        ++launches_;
        record_.Launched();
        waitFrames_ = 0;
        flipCooldown_ = 0;
      }
      return;
    }
    if (!planAhead_ && !inCopy_) {
      plan_ = LaunchCandidates()[0];
      havePlan_ = true;
    } else if (!inCopy_) {
      // Only a request is left here; the costly look-ahead waits for AfterFrame, when the world
      // has finished its frame and can be copied.
      pending_ = Pending::Launch;
    }
    return;
  }
  waitFrames_ = 0;
  if (input->state() != TypeStateInput::PlayGame) {
    HoldSide(game, true, false);
    HoldSide(game, false, false);
    return;
  }
  // A running flip plan comes before the reflex and before new decisions, so its timing is not
  // disturbed; in a copy the reflex takes over once the plan is used up.
  if (havePlan_ && !plan_.launch) return FollowFlips(game);
  if (inCopy_ || !planAhead_) return Reflex(game, level);  // a look-ahead plays on by reflex
  HoldSide(game, true, false);
  HoldSide(game, false, false);
  if (flipCooldown_ > 0) {
    --flipCooldown_;
    return;
  }
  const Sides s = NearFlippers(level);
  if (!s.nearLeft && !s.nearRight) return;
  BallController* ball = level.ballController.Get();
  const engine::Vec2 v = ball && ball->thisBody ? ball->thisBody->velocity() : engine::Vec2(0, 0);
  Core* core = Core::Registered();
  // A missing core counts as the last ball, which leads to the more careful choice: a look-ahead
  // instead of a plain swing.
  const bool lastBall = !core || !core->Data || Value(core->Data->typesIndication.INDICATION_COUNTER_BALL) <= 0;
  if (v.y > -kFallingSpeed && !lastBall) {  // lying or rolling on a blade: a plain swing sends it on
    holdLeft_ = holdRight_ = restLeft_ = restRight_ = 0;
    Plan swing;
    if (s.nearLeft) swing.flips.push_back({0, true, kReflexHold});
    if (s.nearRight) swing.flips.push_back({0, false, kReflexHold});
    plan_ = swing;
    havePlan_ = true;
    planFrame_ = world().time().frameCount;
    // The pause starts to count only after the swing has ended, because Play returns through
    // FollowFlips while the plan lasts.
    flipCooldown_ = kReflexRest;
    return;
  }
  pending_ = Pending::Flip;
  pendingSides_ = s;
}

std::vector<Autopilot::Plan> Autopilot::LaunchCandidates() {
  // Pull directions fanned below the start point (the ball flies the other way), each
  // jittered by the seed inside its slot, at two strengths.
  std::vector<Plan> out;
  constexpr int kAngles = 13;
  constexpr float kSpread = 70.0f;
  std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
  for (int i = 0; i < kAngles; ++i) {
    // The 140 degrees are cut into 13 slots of about 10.8 degrees; the first covers -70 to about
    // -59.2 and the jitter moves the angle only within it. With three strengths for each angle
    // this makes 39 plans.
    const float slot = 2 * kSpread / kAngles;
    const float deg = -kSpread + slot * (i + 0.5f + jitter(random_));
    const float a = deg * 3.14159265f / 180.0f;
    for (float koef : {0.55f, 0.8f, 1.0f}) {
      Plan p;
      p.launch = true;
      // Angle 0 pulls straight down; negative angles pull to the left and positive ones to the
      // right.
      p.pull = {std::sin(a), -std::cos(a)};
      // The jitter shifts the strength by at most 0.075, so 0.55 gives 0.475 to 0.625, while 1.0
      // is cut off at the top.
      p.koef = std::clamp(koef + 0.15f * jitter(random_), 0.3f, 1.0f);
      out.push_back(p);
    }
  }
  return out;
}

// One near side gives 7 plans: waiting and six delays. Two near sides give 14, with a swing of
// both at once. Waiting is put first because Decide keeps the earlier of equal plans, so a swing
// has to prove better.
std::vector<Autopilot::Plan> Autopilot::FlipCandidates(const Sides& sides) {
  std::vector<Plan> out;
  out.push_back(Plan{});  // let it come: the next decision looks again
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    if (left ? !sides.nearLeft : !sides.nearRight) continue;
    for (int delay : {0, 2, 4, 7, 10, 14}) {
      Plan p;
      p.flips.push_back({delay, left, kReflexHold});
      out.push_back(p);
    }
  }
  if (sides.nearLeft && sides.nearRight) {
    Plan both;
    both.flips = {{0, true, kReflexHold}, {0, false, kReflexHold}};
    out.push_back(both);
  }
  return out;
}

// Candidates and outcomes are matched by index. Each try ticks its copy for at most the given
// number of frames, and the real world takes over only the winning plan, not any state of the try.
void Autopilot::Decide(std::vector<Plan> candidates, int frames) {
  engine::World& w = world();
  engine::Ref<Autopilot> self(this);
  const auto play = [&candidates, frames, self](engine::World& copy, int index) {
    LookAheadOutcome o;
    Autopilot* me = self.Get();
    GameManager* game = FindGameManager(copy);
    Level* level = game ? game->level.Get() : nullptr;
    if (!me || !level || !game->inputControl.Get()) return o;
    // This keeps the try from requesting a look-ahead of its own, which would nest without end.
    me->inCopy_ = true;
    me->plan_ = candidates[static_cast<std::size_t>(index)];
    me->havePlan_ = true;
    me->planFrame_ = copy.time().frameCount;
    me->waitFrames_ = kSettleFrames;  // a launch goes at the next frame
    const bool launching = me->plan_.launch;
    const int before = RemainingCells(*level);
    // A launch begins before play does, so leaving the play state counts as losing the ball only
    // after play has been seen once; a flip begins in play.
    bool inPlay = !launching;
    for (int f = 0; f < frames; ++f) {
      copy.Tick(kFrame);
      // Leaving the scene stops the try with framesAlive short of the full count, so Decide treats
      // it as a lost ball unless a win was noted first.
      if (me->round_.Get() != game) break;  // the scene was left
      level = game->level.Get();
      InputControl* input = game ? game->inputControl.Get() : nullptr;
      if (!level || !input) break;
      o.cellsBurst = before - RemainingCells(*level);
      // The test for cells at the start keeps a level without any from counting as won. A win is
      // credited with all frames, so stopping early does not make it look like a loss.
      if (RemainingCells(*level) == 0 && before > 0) {
        o.won = true;
        o.framesAlive = frames;
        break;
      }
      const bool playing = input->state() == TypeStateInput::PlayGame;
      if (playing) inPlay = true;
      if (inPlay && !playing) break;  // the ball is gone
      o.framesAlive = f + 1;
    }
    return o;
  };
  const auto outcomes = LookAhead::Run(w, static_cast<int>(candidates.size()), play, LookAhead::DefaultParallel());
  Core* core = Core::Registered();
  const bool lastBall = !core || !core->Data || Value(core->Data->typesIndication.INDICATION_COUNTER_BALL) <= 0;
  // A lost ball costs as much as 5 cells while others remain. For the last one it costs as much as
  // 10000 cells, yet still less than the 100000000 that a win brings.
  const long long lossCost = lastBall ? 10000000LL : 5000LL;
  std::size_t best = 0;
  long long bestWorth = std::numeric_limits<long long>::min();
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    const bool lost = outcomes[i].valid && !outcomes[i].won && outcomes[i].framesAlive < frames;
    const long long v = Worth(outcomes[i], lost, lossCost);
    // The comparison is strict, so equal worths keep the earlier candidate; if no try is valid,
    // the first candidate is taken.
    if (v > bestWorth) {
      bestWorth = v;
      best = i;
    }
  }
  if (candidates.empty()) return;
  plan_ = candidates[best];
  havePlan_ = true;
  planFrame_ = w.time().frameCount;
}

// The request is taken and cleared before any check, so one left by a frame that ended the round
// is dropped and cannot fire in the next.
void Autopilot::AfterFrame() {
  const Pending p = pending_;
  pending_ = Pending::None;
  if (inCopy_ || p == Pending::None || roundOver_) return;
  // With the last ball in play the look-ahead reaches twice as far: losing it ends the round.
  Core* core = Core::Registered();
  // The counter is read afresh here, as it may have changed between the request in Play and the
  // end of the frame.
  const bool lastBall = !core || !core->Data || Value(core->Data->typesIndication.INDICATION_COUNTER_BALL) <= 0;
  const int reach = lastBall ? 2 : 1;
  if (p == Pending::Launch) {
    Decide(LaunchCandidates(), kLaunchLookFrames * reach);
  } else {
    Decide(FlipCandidates(pendingSides_), kFlipLookFrames * reach);
    // Letting the ball come is looked at again a few frames on.
    flipCooldown_ = plan_.flips.empty() ? kFlipCooldown : kReflexRest;
  }
}
