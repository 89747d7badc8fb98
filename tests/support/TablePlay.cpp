/*
 * Runs a table without the round controller. StartTablePlay checks the names, builds the level and
 * attaches the component, whose Update then counts down to the next ball, lets the bot act and
 * watches for a ball at rest. Launches and flipper moves reach the level as shared action objects
 * filled in just before each call. Two fields carry the state between frames: waiting_ is true
 * while a ball stands ready, and newBallIn_ holds the seconds left to the next one, negative when
 * none is due.
 */
#include "support/TablePlay.h"

#include <cmath>
#include <set>

#include "content/ObjectLoader.h"
#include "core/PaletteStyle.h"
#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ScriptableLevelAction.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "table/Level.h"
#include "table/TableComponents.h"
#include "table/ball/BallController.h"

namespace {

const TypesLevelAction* Actions() {
  Core* core = Core::Q();
  return core && core->Data ? &core->Data->typesLevelAction : nullptr;
}

bool KnownStyle(const std::string& s) { return s == "wood" || s == "steam" || s == "neon"; }

// The digit test and the two-character cap come before stoi, so it can neither throw nor overflow.
// The last check refuses a leading zero: "07" would otherwise pass as 7.
bool KnownLevel(const std::string& l) {
  if (l == "boss") return true;
  if (l.empty() || l.size() > 2) return false;
  for (char c : l)
    if (c < '0' || c > '9') return false;
  const int n = std::stoi(l);
  return n >= 1 && n <= 20 && l[0] != '0';
}

// A ball lying still this long in play is given up (the bot must not wait for ever).
constexpr float kStuckSeconds = 6.0f;
// Compared as a square in Update, which saves a root: speeds whose square is below 0.0025 count as
// still.
constexpr float kStuckSpeed = 0.05f;

}  // namespace

void TablePlay::Start() {
  if (Level* l = level.Get()) {
    l->eventGameOver.Subscribe(this, &TablePlay::OnGameOver);
    l->eventBallSaved.Subscribe(this, &TablePlay::OnBallSaved);
  }
  if (Model* model = GameModel()) {
    model->isPlayRound = true;
    model->Timer = model->GAME_TIME;
    // A steam round's time ran out: the table starts again with a full timer.
    engine::Ref<TablePlay> self(this);
    // The lambda is subscribed without an owner, so OnDestroy needs this id to remove it.
    timeoutSub_ = model->eventTimeout.Subscribe([self]() {
      if (TablePlay* p = self.Get()) p->OnGameOver(false);
    });
  }
  PrepareBall();
}

void TablePlay::OnDestroy() {
  if (Model* model = GameModel()) {
    model->eventTimeout.Unsubscribe(timeoutSub_);
    model->isPlayRound = false;
  }
  if (Level* l = level.Get()) {
    l->eventGameOver.UnsubscribeOwner(this);
    l->eventBallSaved.UnsubscribeOwner(this);
  }
}

// Releases both flippers before the level readies its ball, then clears the countdown and the rest
// timer. The round timer is refilled only if it has run out.
void TablePlay::PrepareBall() {
  Level* l = level.Get();
  if (!l) return;
  SetFlippers(false, false);
  l->PrepareNextBall();
  if (Model* model = GameModel()) {
    model->isPlayRound = true;
    if (model->Timer <= 0) model->Timer = model->GAME_TIME;
  }
  waiting_ = true;
  newBallIn_ = -1;
  stillFor_ = 0;
}

// A saved ball waits at its start point for the next launch.
void TablePlay::OnBallSaved() {
  Level* l = level.Get();
  if (!l) return;
  l->IsShowBallPoint(true);
  l->IsShowTimer(false);
  waiting_ = true;
  stillFor_ = 0;
}

void TablePlay::Launch(engine::Vec2 pull, float koef) {
  Level* l = level.Get();
  const TypesLevelAction* actions = Actions();
  // A launch counts only while a ball waits, so a second call before the next ball is ready does
  // nothing.
  if (!l || !actions || !actions->LEVEL_ACTION_START_BALL || !waiting_) return;
  const float len = std::sqrt(pull.x * pull.x + pull.y * pull.y);
  if (len <= 0) return;
  ScriptableLevelAction* a = actions->LEVEL_ACTION_START_BALL;
  a->isAction = true;
  // Only the direction of the pull is kept: (3, 4) has length 5 and becomes (0.6, 0.8). Strength
  // comes from koef alone, held to 0..1.
  a->SetVector2List({pull / len});
  a->SetFloatList({std::fmin(std::fmax(koef, 0.0f), 1.0f)});
  l->LevelAction(a);
  l->IsShowBallPoint(false);
  l->IsShowTimer(true);
  waiting_ = false;
}

void TablePlay::SetFlippers(bool left, bool right) {
  Level* l = level.Get();
  const TypesLevelAction* actions = Actions();
  if (!l || !actions) return;
  // An action goes out only when the held state changes, with isAction telling press from release;
  // repeating the same command each frame sends nothing.
  if (left != leftHeld_ && actions->LEVEL_ACTION_FLIPPER_LEFT) {
    leftHeld_ = left;
    actions->LEVEL_ACTION_FLIPPER_LEFT->isAction = left;
    l->LevelAction(actions->LEVEL_ACTION_FLIPPER_LEFT);
  }
  if (right != rightHeld_ && actions->LEVEL_ACTION_FLIPPER_RIGHT) {
    rightHeld_ = right;
    actions->LEVEL_ACTION_FLIPPER_RIGHT->isAction = right;
    l->LevelAction(actions->LEVEL_ACTION_FLIPPER_RIGHT);
  }
}

void TablePlay::OnGameOver(bool isComplete) {
  if (isComplete) engine::Log("table: the picture is complete");
  // A countdown already running is left alone, so a second game over cannot push the next ball
  // back.
  if (newBallIn_ < 0) newBallIn_ = kNewBallDelay;
  if (Model* model = GameModel()) model->Timer = model->GAME_TIME;
}

void TablePlay::Update() {
  const float dt = static_cast<float>(world().time().delta);
  if (newBallIn_ >= 0) {
    newBallIn_ -= dt;
    if (newBallIn_ < 0) PrepareBall();
  }
  if (bot) RunBot();

  // A ball that came to rest somewhere on the table is given up.
  Level* l = level.Get();
  BallController* ball = l ? l->ballController.Get() : nullptr;
  if (!waiting_ && ball && ball->thisBody && newBallIn_ < 0) {
    const engine::Vec2 v = ball->thisBody->velocity();
    stillFor_ = (v.x * v.x + v.y * v.y < kStuckSpeed * kStuckSpeed) ? stillFor_ + dt : 0;
    // Zero makes the next Update with a positive delta prepare a ball, without the usual delay.
    if (stillFor_ > kStuckSeconds) newBallIn_ = 0;
  }
}

void TablePlay::RunBot() {
  Level* l = level.Get();
  BallController* ball = l ? l->ballController.Get() : nullptr;
  if (!ball) return;
  TableBot::View view;
  view.ballWaiting = waiting_ && newBallIn_ < 0;
  const engine::Vec3 p = ball->node()->position();
  view.ball = {p.x, p.y};
  if (ball->thisBody) view.velocity = ball->thisBody->velocity();
  const TableBot::Command c = bot->Decide(view, static_cast<float>(world().time().delta));
  if (c.launch) Launch(c.pull, c.koef);
  // Launch clears waiting_, so flipper commands from the same decision already apply; while a ball
  // waits they are ignored.
  if (!waiting_) SetFlippers(c.left, c.right);
}

TablePlay* StartTablePlay(engine::World& world, const std::string& style, const std::string& levelName,
                          std::uint64_t botSeed) {
  if (!KnownStyle(style)) {
    engine::LogError("table: unknown style \"" + style + "\" (wood, steam or neon)");
    return nullptr;
  }
  if (!KnownLevel(levelName)) {
    engine::LogError("table: unknown level \"" + levelName + "\" (1 to 20 or boss)");
    return nullptr;
  }
  RegisterTableComponents();
  RegisterPaletteStyleLoader();
  Model* model = GameModel();
  if (!model) {
    engine::LogError("table: the game model could not start");
    return nullptr;
  }
  world.CreateScene("GAME_SCENE");
  // GetLevel takes no arguments, so the style and level go into the model first.
  model->current_style(style);
  model->current_level(levelName);
  Level* level = ObjectLoader::Q()->GetLevel();
  if (!level) return nullptr;
  level->Init();

  engine::Node* camNode = engine::Node::Create("Main Camera");
  camNode->SetTag("MainCamera");
  auto* camera = camNode->AddComponent<engine::Camera>();
  camera->fitRect = engine::WorldRect{{0, 0}, {10.8f, 19.2f}};
  camera->backgroundColor = engine::Color(0.05f, 0.05f, 0.07f);

  engine::Node* playNode = engine::Node::Create("TablePlay");
  auto* play = playNode->AddComponent<TablePlay>();
  // Start subscribes to the level's events through this reference, so it must be set before Start
  // runs.
  play->level = level;
  if (botSeed > 0) play->bot = std::make_unique<TableBot>(botSeed);
  return play;
}
