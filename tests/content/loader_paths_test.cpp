// Where the loader looks for the current style's and level's templates, and what it does
// with what it finds there.
#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "content/TableList.h"
#include "engine/core/Node.h"
#include "engine/io/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "table/Level.h"
#include "table/TableComponents.h"
#include "table/cells/CellComponents.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"

using content_test::ContentTest;

namespace {

// Checks the paths ObjectLoader builds from a style and a level, and then that its Get calls use
// them. The path tests need no world. The fixture tests store a template under the expected path,
// set the current style and level on the model, and ask the loader for the object; since the
// loader takes both names from the model, they are set before each call. The last test loads the
// authored cell templates of the tables listed in the assets folder.
std::shared_ptr<engine::Template> TemplateOf(const char* text) {
  return engine::Template::FromJson(nlohmann::json::parse(text), "test template");
}

}  // namespace

TEST(LoaderPaths, BossLevelOfSteamUsesTheBossNames) {
  EXPECT_EQ(ObjectLoader::PathLevel("steam", "boss"), "styles/steam/levels/LEVEL_boss");
  // The level name goes in as it stands and without an underscore before it, unlike in LEVEL_boss,
  // so the file must be called levelboss_cells.
  EXPECT_EQ(ObjectLoader::PathColorCellGroup("steam", "boss"), "styles/steam/levels_cells/levelboss_cells");
  EXPECT_EQ(ObjectLoader::PathColorCellGroup("wood", "7"), "styles/wood/levels_cells/level7_cells");
  EXPECT_EQ(ObjectLoader::PathClock("steam"), "styles/steam/SteamTimer_IOS");
  EXPECT_EQ(ObjectLoader::PathBolts("neon"), "styles/neon/Blots");
  EXPECT_EQ(ObjectLoader::PathStyle("wood"), "styles/wood/style");
  EXPECT_EQ(ObjectLoader::PathBall("ball_3"), "balls/ball_3");
  EXPECT_EQ(ObjectLoader::PathBaseProgress("neon", "boss"), "preview/neon_boss_base");
}

// Entries count from 0 and level names from 1, so entry 19 is level "20", while entry 20 gives
// "boss" where "21" would follow.
TEST(LoaderPaths, EntryTwentyIsTheBoss) {
  EXPECT_EQ(ObjectLoader::LevelNameOfEntry(0), "1");
  EXPECT_EQ(ObjectLoader::LevelNameOfEntry(19), "20");
  EXPECT_EQ(ObjectLoader::LevelNameOfEntry(20), "boss");
}

using LoaderTemplates = ContentTest;

TEST_F(LoaderTemplates, CellGroupOfTheCurrentLevelIsAttachedUnderItsOwner) {
  RegisterCellComponents();
  // The key is what PathColorCellGroup gives for steam and boss. The template has a position and a
  // scale of its own so that the reset on attaching can be seen.
  engine::Resources::Get().Store<engine::Template>(
      "styles/steam/levels_cells/levelboss_cells",
      TemplateOf(R"({"template": {"name": "level1_cells", "position": [3, 4], "scale": 2,
                                  "components": [{"type": "ColorCellGroup"}]}})"));
  model().current_style("steam");
  model().current_level("boss");
  engine::Node* owner = engine::Node::Create("table");
  owner->SetLocalPosition({1, 2, 0});

  ColorCellGroup* group = loader().GetColorCellGroup(owner);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->node()->parent(), owner);
  // Attached with a reset local pose, whatever the template's own pose.
  EXPECT_EQ(group->node()->localPosition(), engine::Vec3(0));
  EXPECT_EQ(group->node()->localScale(), engine::Vec3(1));
  // Had the template's position (3, 4) been kept, this would be (4, 6).
  EXPECT_EQ(group->node()->position(), engine::Vec3(1, 2, 0));
}

TEST_F(LoaderTemplates, TableOfTheBossLevelComesFromItsPathWithoutAParent) {
  RegisterTableComponents();
  engine::Resources::Get().Store<engine::Template>(
      "styles/steam/levels/LEVEL_boss",
      TemplateOf(R"({"template": {"name": "LEVEL_boss", "components": [{"type": "Level"}]}})"));
  model().current_style("steam");
  model().current_level("boss");
  // Unlike the cell group, the table is asked for without an owner, so it has to come back as a
  // root node.
  Level* level = loader().GetLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->node()->name(), "LEVEL_boss");
  EXPECT_EQ(level->node()->parent(), nullptr);
}

TEST_F(LoaderTemplates, OptionalTemplatesThatAreMissingGiveNothing) {
  model().current_style("wood");
  model().current_level("20");
  engine::Node* owner = engine::Node::Create("table");
  // One call passes an owner and the other none; both must give null, and the owner must not be
  // left with a half-built child.
  EXPECT_EQ(loader().GetClock(owner), nullptr);
  EXPECT_EQ(loader().GetColorCellGroup(nullptr), nullptr);
  EXPECT_EQ(owner->childCount(), 0u);
}

TEST_F(LoaderTemplates, AuthoredCellTemplatesOfEveryStyleLoadWithoutFaults) {
  RegisterCellComponents();
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  for (const table_list::Table& table : table_list::Tables(BLOTBALL_ASSETS_DIR)) {
    const std::string& style = table.style;
    const std::string& level = table.level;
    model().current_style(style);
    model().current_level(level);
    // A fresh capture for each table, started before the load, so that an error counts against the
    // table that caused it.
    test_support::LogCapture errors;
    ColorCellGroup* group = loader().GetColorCellGroup(engine::Node::Create("table"));
    ASSERT_NE(group, nullptr) << style << level;
    EXPECT_EQ(errors.ErrorCount(), 0) << errors.FirstError();
    // The boss pictures are small skill shots; the others hold a full picture.
    ASSERT_GT(group->listColorCell.size(), level == std::string("boss") ? 7u : 20u) << style << level;
    // The size check above guarantees a first cell. It is examined in place of them all, while the
    // error count covers the whole template.
    ColorCell* cell = group->listColorCell.front();
    auto* normal = cell->viewNormal->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(normal->sprite, nullptr) << style << level;
    EXPECT_FALSE(cell->viewAction->activeSelf());
    // The detection link, its trigger flag and its outline are all checked on the loaded object;
    // fewer than three points would enclose no area.
    ASSERT_TRUE(cell->detectionCollision);
    auto* trigger = cell->detectionCollision->node()->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_GE(trigger->points().size(), 3u);
  }
}
