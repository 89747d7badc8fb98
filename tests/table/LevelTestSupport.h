#pragma once
// Test helpers for whole tables: a fresh data folder and world with the game's start-up
// object, the authored table of a style and level built and started by the bare
// round (no bot), and a frame clock of 20 ms frames.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "content/TableList.h"
#include "core/ScriptableLevelAction.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TablePlay.h"
#include "table/Level.h"
#include "table/ball/BallController.h"
#include "support/GameWorldTest.h"
#include "support/Stepping.h"

namespace level_test {

// A table of the one table list, as the parameter of a test that walks the tables.
struct ListedTable {
  std::string style;
  std::string level;
};
inline void PrintTo(const ListedTable& t, std::ostream* os) { *os << t.style << " " << t.level; }
// The tables the level states offer; only those whose level passes keep, when given.
inline std::vector<ListedTable> ListedTables(bool (*keep)(const std::string& level) = nullptr) {
  std::vector<ListedTable> out;
  for (const table_list::Table& t : table_list::Tables(BLOTBALL_ASSETS_DIR))
    if (!keep || keep(t.level)) out.push_back({t.style, t.level});
  return out;
}
// The test name of a table parameter: style_level.
inline std::string ListedTableName(const ::testing::TestParamInfo<ListedTable>& info) {
  return info.param.style + "_" + info.param.level;
}

class TableTest : public test_support::GameWorldTest {
 protected:
  TableTest() : GameWorldTest("blotball-level-", "boot") {}

  // Builds the table and makes its first ball ready; null when it cannot be built.
  Level* Build(const std::string& style, const std::string& levelName, std::uint64_t botSeed = 0) {
    play_ = StartTablePlay(*world_, style, levelName, botSeed);
    if (!play_) return nullptr;
    Frames(1);
    return play_->level.Get();
  }

  engine::Physics2D& physics() { return world_->Service<engine::Physics2D>(); }
  TypesLevelAction& actions() { return data().typesLevelAction; }
  TablePlay* play() { return play_; }
  int Score() { return model().GetValuesIndication(data().typesIndication.INDICATION_SCORE)->GetInt(0); }

  // Frees the ball at a place with a velocity (a ball already in play somewhere).
  static void PutBall(BallController* ball, engine::Vec2 at, engine::Vec2 velocity) {
    ball->node()->SetPosition({at.x, at.y, 0});
    ball->IsEnableGravitation(true);
    ball->thisBody->SetVelocity(velocity);
  }

  ScriptableLevelAction* FlipperPress(bool left, bool pressed) {
    ScriptableLevelAction* a = left ? actions().LEVEL_ACTION_FLIPPER_LEFT : actions().LEVEL_ACTION_FLIPPER_RIGHT;
    a->isAction = pressed;
    return a;
  }
  ScriptableLevelAction* Launch(engine::Vec2 pull, float koef) {
    ScriptableLevelAction* a = actions().LEVEL_ACTION_START_BALL;
    a->isAction = true;
    a->SetVector2List({pull});
    a->SetFloatList({koef});
    return a;
  }

 private:
  TablePlay* play_ = nullptr;
};

}  // namespace level_test
