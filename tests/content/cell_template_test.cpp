// The level author's parse from pieces and detection nodes to the cell template the
// game loads: cell order, poses, views, detection nodes, and the faults that stop it.
#include <ostream>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "content/LevelCellAuthoring.h"
#include "content/LevelCellParser.h"
#include "content/TableList.h"
#include "engine/core/Node.h"
#include "engine/io/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "table/cells/CellComponents.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"

using content_test::ContentTest;

namespace {

// Builds small authoring trees, runs the two-step parse over them, and checks both the cell tree
// and the engine nodes loaded from it. Authoring supplies the tree and a parser wired to it; the
// tests call Test() first and SetNodes() only once that succeeds, then read the result from
// transCells. These two steps report a fault by returning false and filling lastError. The later
// tests go through MakeLevelCells, which reads a pieces list from an assets folder and throws
// LevelCellError instead.
bool Near(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-4f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

// An authoring object: "group" offset by (1, 0) holding the named pieces at their local
// positions, and "back" with one detection node per entry of backPositions.
struct Authoring {
  // The parser is given the addresses of these styles and of the root. Members are destroyed in
  // reverse order, so the parser goes first; an Authoring must also not be moved once built.
  TypeStyle wood{"wood"}, steam{"steam"}, neon{"neon"};
  std::unique_ptr<AuthoringNode> root = std::make_unique<AuthoringNode>("authoring");
  ParseLevelCells parser;

  explicit Authoring(bool woodNaming) {
    parser.typeStyleWood = &wood;
    parser.typeStyleSteam = &steam;
    parser.typeStyleNeon = &neon;
    parser.typeStyle = woodNaming ? &wood : &steam;
    parser.transformTest = root.get();
    // The offset makes a piece's world position differ from its local one, so a parse that mixed
    // up the two would miss the expected positions by 1.
    root->AddChild("group")->localPosition = {1, 0, 0};
    root->AddChild("back");
  }
  AuthoringNode* Piece(const std::string& name, engine::Vec2 at) {
    AuthoringNode* n = root->Find("group")->AddChild(name);
    n->localPosition = {at.x, at.y, 0};
    n->AddComponent("SpriteRenderer").fields["sprite"] = "pieces/test/" + name;
    return n;
  }
  // Builds back_N, node and node_Detection inside one another and returns the innermost. The given
  // position goes to the holder, so a pose set on the returned node adds to it.
  AuthoringNode* DetectionNode(engine::Vec2 at) {
    AuthoringNode* back = root->Find("back");
    // The count is taken before the child is added, so the names run back_0, back_1 and so on.
    AuthoringNode* holder = back->AddChild("back_" + std::to_string(back->childCount()));
    holder->localPosition = {at.x, at.y, 0};
    AuthoringNode* d = holder->AddChild("node")->AddChild("node_Detection");
    AuthoringNode* collider = d->AddChild("detectionCollider");
    auto& poly = collider->AddComponent("PolygonCollider2D");
    poly.fields["isTrigger"] = true;
    // A square 0.8 wide around the node. The nested braces become an array of pairs, not a JSON
    // object, because no pair starts with a string.
    poly.fields["points"] = {{-0.4, -0.4}, {0.4, -0.4}, {0.4, 0.4}, {-0.4, 0.4}};
    collider->AddComponent("ColliderDetectionColorCell");
    d->AddChild("spriteRenderer_Boom")->AddComponent("SpriteRenderer");
    return d;
  }
};

class CellTemplate : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The written templates name their components by type, so the types are registered before a
    // template is instantiated.
    RegisterCellComponents();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
  }
  engine::Node* Instantiate(const AuthoringNode& cellsRoot) {
    // Going through text and back loads what a file would hold, not the in-memory document. A
    // rejected document gives null.
    auto doc = nlohmann::json::parse(WriteTemplate(cellsRoot).dump());
    auto t = engine::Template::FromJson(doc, "parsed cells");
    return t ? t->Instantiate(nullptr) : nullptr;
  }
};

}  // namespace

// The pieces are added out of order, so the cell order cannot come from the order of adding. Cell
// names count from 0 within a colour: Green3 and Green3_on become cell_green_2.
TEST_F(CellTemplate, CellsComeColourByColourInNumberOrderWithTheirDetectionNodes) {
  Authoring a(false);
  a.Piece("Red1", {4, 0});
  a.Piece("Green3_on", {2, 2});
  a.Piece("Green1", {0, 0});
  // Blue reads as colour 0 and makes no cell, so these ten pieces give four cells.
  a.Piece("Blue1", {5, 5});
  a.Piece("Green2", {0, 4});
  a.Piece("Green1_on", {0, 2});
  a.Piece("Blue1_on", {5, 5});
  a.Piece("Green3", {2, 0});
  a.Piece("Red1_on", {4, 0});
  a.Piece("Green2_on", {0, 4});
  // One node for each expected cell, handed out in order: back_1 goes to the second cell,
  // cell_green_1.
  for (int i = 0; i < 4; ++i) a.DetectionNode({static_cast<float>(i), -3});
  // A turned and scaled detection node keeps its world pose when it moves to its cell.
  AuthoringNode* turned = a.root->Find("back/back_1/node/node_Detection");
  a.root->Find("back/back_1")->localEulerAngles = {0, 0, 30};
  turned->localPosition = {0.5f, 0, 0};
  turned->localScale = {0.5f, 0.5f, 1};
  // Taken before the parse as the reference. The holder at (1, -3), turned by 30 degrees, carries
  // the local offset of 0.5 to about (1.43, -2.75).
  const engine::Vec3 turnedWorld = turned->position();

  ASSERT_TRUE(a.parser.Test()) << a.parser.lastError;
  EXPECT_EQ(a.parser.NAME_NODE_CELLS, "level1_cells");
  EXPECT_EQ(a.parser.listNodes.size(), 4u);
  ASSERT_TRUE(a.parser.SetNodes()) << a.parser.lastError;

  const AuthoringNode* cells = a.parser.transCells;
  ASSERT_EQ(cells->childCount(), 4u);
  const char* names[] = {"cell_green_0", "cell_green_1", "cell_green_2", "cell_red_0"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cells->child(i)->name, names[i]);
  // Midway between the normal and the painted piece, in world units (group offset 1).
  EXPECT_TRUE(Near(cells->child(0)->position(), {1, 1, 0}));
  // Green3 at (2, 0) and Green3_on at (2, 2) have their middle at (2, 1), which the group offset
  // moves to (3, 1).
  EXPECT_TRUE(Near(cells->child(2)->position(), {3, 1, 0}));
  // The painted view stays where its piece was authored: Green1_on at (0, 2) plus the offset, not
  // the cell's middle.
  EXPECT_TRUE(Near(cells->child(0)->Find("view_action")->position(), {1, 2, 0}));
  const AuthoringNode* moved = cells->child(1)->Find("node_Detection");
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(Near(moved->position(), turnedWorld));
  EXPECT_NEAR(moved->eulerAngles().z, 30.0f, 1e-3f);
  EXPECT_TRUE(Near(moved->lossyScale(), {0.5f, 0.5f, 1}));
  // The authored node stays in "back".
  EXPECT_NE(a.root->Find("back/back_1/node/node_Detection"), nullptr);

  engine::Node* root = Instantiate(*cells);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "level1_cells");
  auto* group = root->GetComponent<ColorCellGroup>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->listColorCell.size(), 4u);
  // The group's list must keep the order of the cell nodes, since both are checked against the
  // same names.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(group->listColorCell[i]->node()->name(), names[i]);
  ColorCell* red = group->listColorCell[3];
  EXPECT_EQ(red->colorSet, engine::Color::FromBytes(0xC8, 0x4D, 0x00, 0xFF));
  // A fresh cell shows its normal view and hides the painted one.
  EXPECT_TRUE(red->viewNormal->activeSelf());
  EXPECT_FALSE(red->viewAction->activeSelf());
  ASSERT_TRUE(red->detectionCollision);
  // The collider component sits on detectionCollider, below node_Detection, so the cell is two
  // parents up.
  EXPECT_EQ(red->detectionCollision->node()->parent()->parent(), red->node());
  ASSERT_TRUE(red->spriteRendererBoom);
  EXPECT_EQ(red->spriteRendererBoom->node()->name(), "spriteRenderer_Boom");
  // The same world pose is checked again here, because writing the template and loading it could
  // lose the turn or the scale.
  EXPECT_TRUE(Near(root->Find("cell_green_1/node_Detection")->position(), turnedWorld));
}

TEST_F(CellTemplate, WoodPiecesOfOtherColoursMakeNoCell) {
  Authoring a(true);
  a.Piece("L4_2_1_1", {0, 0});
  a.Piece("L4_2_2_1", {0, 1});
  a.Piece("L4_5_1_1", {3, 0});
  a.Piece("L4_5_2_1", {3, 1});
  // One detection node is enough, since the two pieces of colour 5 make no cell that would need a
  // second.
  a.DetectionNode({0, 0});
  ASSERT_TRUE(a.parser.Test()) << a.parser.lastError;
  ASSERT_TRUE(a.parser.SetNodes()) << a.parser.lastError;
  EXPECT_EQ(a.parser.NAME_NODE_CELLS, "level_cells");
  ASSERT_EQ(a.parser.transCells->childCount(), 1u);
  EXPECT_EQ(a.parser.transCells->child(0)->name, "cell_green_0");
  // Before loading, the colour is still text in the #RRGGBBAA form. It is wood's colour 2, the
  // same value the palette test expects.
  EXPECT_EQ(a.parser.transCells->child(0)->GetComponent("ColorCell")->fields["colorSet"], "#A50304FF");
}

struct BrokenAuthoring {
  const char* what;
  std::vector<const char*> pieces;
  int detectionNodes;
  // True when Test() itself must refuse the tree, false when Test() accepts it and SetNodes() must
  // refuse.
  bool failsInTest;
  const char* says;
};
void PrintTo(const BrokenAuthoring& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one CellTemplate already has.
class BrokenAuthorings : public CellTemplate, public ::testing::WithParamInterface<BrokenAuthoring> {};

TEST_P(BrokenAuthorings, StopWithAClearMessage) {
  const BrokenAuthoring& b = GetParam();
  Authoring a(false);
  float x = 0;
  for (const char* p : b.pieces) a.Piece(p, {x++, 0});
  for (int i = 0; i < b.detectionNodes; ++i) a.DetectionNode({0, 0});
  const bool tested = a.parser.Test();
  EXPECT_EQ(tested, !b.failsInTest) << b.what;
  // SetNodes() is tried only on a tree that passed Test(). Either way lastError then holds the
  // message of the step that failed.
  if (tested) {
    EXPECT_FALSE(a.parser.SetNodes()) << b.what;
  }
  EXPECT_NE(a.parser.lastError.find(b.says), std::string::npos) << b.what << ": " << a.parser.lastError;
}

// The pairing and numbering faults show from the pieces alone, so Test() finds them. The count of
// detection nodes is compared with the cells only in SetNodes(), so the last row passes the first
// step.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAuthorings,
    ::testing::Values(
        BrokenAuthoring{"normal piece without its painted one",
                        {"Green1", "Red1", "Red1_on"},
                        2,
                        true,
                        "\"Green1\": no painted piece for cell_green_0"},
        BrokenAuthoring{
            "gap in the numbers", {"Green1", "Green1_on", "Green3", "Green3_on"}, 2, true, "none numbered 2"},
        BrokenAuthoring{"bad name among good ones", {"Green1", "Green1_on", "Green"}, 1, true, "piece \"Green\""},
        BrokenAuthoring{"no pieces at all", {}, 0, true, "holds no pieces"},
        BrokenAuthoring{"fewer detection nodes than cells",
                        {"Green1", "Green1_on", "Green2", "Green2_on"},
                        1,
                        false,
                        "1 detection nodes for 2 cells"}));

TEST_F(CellTemplate, DetectionNodeWithoutItsInnerNodesIsNamed) {
  Authoring a(false);
  a.Piece("Green1", {0, 0});
  a.Piece("Green1_on", {0, 0});
  // The holder has its "node" child but no node_Detection below it. Test() still passes, and the
  // message must name the holder, the node an author can find under "back".
  a.root->Find("back")->AddChild("empty_node")->AddChild("node");
  ASSERT_TRUE(a.parser.Test());
  EXPECT_FALSE(a.parser.SetNodes());
  EXPECT_NE(a.parser.lastError.find("\"empty_node\""), std::string::npos) << a.parser.lastError;
}

TEST_F(CellTemplate, ContentPiecesGiveTheCellsTheGeneratorNamed) {
  for (const table_list::Table& table : table_list::Tables(BLOTBALL_ASSETS_DIR)) {
    const std::string& style = table.style;
    const std::string& level = table.level;
    const std::string dir = std::string(BLOTBALL_ASSETS_DIR) + "/pieces/" + style + "/level" + level;
    std::ifstream in(dir + "/pieces.json");
    ASSERT_TRUE(in) << dir;
    const nlohmann::json list = nlohmann::json::parse(in);
    std::map<std::string, std::string> cellOfNormal;
    // Maps the sprite path of each normal piece to the cell name recorded for it. Painted pieces
    // are skipped because a cell is looked up by its normal view below.
    for (const auto& p : list["pieces"])
      if (p["state"] == "normal") {
        const std::string sprite =
            "pieces/" + std::string(style) + "/level" + level + "/" + p["name"].get<std::string>();
        cellOfNormal[sprite] = p["cell"];
      }

    LevelCellsResult r = MakeLevelCells(BLOTBALL_ASSETS_DIR, style, level);
    EXPECT_EQ(r.cellCount, list["cell_count"].get<int>());
    EXPECT_EQ(r.outputFile, std::string("styles/") + style + "/levels_cells/level" + level + "_cells.json");
    for (const auto& cell : r.templateDoc["template"]["children"]) {
      // The cell's first child is taken as its normal view, with the sprite renderer as that
      // view's first component. A change to that order in the written template breaks this lookup.
      const std::string sprite = cell["children"][0]["components"][0]["sprite"];
      // A sprite missing from the list makes the map insert an empty name, so the comparison fails
      // instead of passing unnoticed.
      EXPECT_EQ(cell["name"], cellOfNormal[sprite]) << style << level << " " << sprite;
    }
  }
}

namespace {

// A throwaway assets folder holding one wood level's pieces list.
class ToolInput : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    assets_ = dataDir() + "/assets";
    // Must match the folder MakeLevelCells reads for style "wood" and level "9".
    dir_ = assets_ + "/pieces/wood/level9";
    ASSERT_TRUE(engine::files::MakeDirs(dir_));
  }
  // A failed ASSERT leaves only this helper; the calling test goes on. The pictures hold
  // placeholder text, which is enough because the good-input test passes with them.
  void Write(const nlohmann::json& pieces, const std::vector<std::string>& pictures) {
    nlohmann::json doc = {{"style", "wood"}, {"level", "9"}, {"pieces", pieces}};
    ASSERT_TRUE(engine::files::WriteAtomic(dir_ + "/pieces.json", doc.dump()));
    for (const auto& p : pictures) ASSERT_TRUE(engine::files::WriteAtomic(dir_ + "/" + p, "png"));
  }
  // The outline is a triangle, the fewest points the tool accepts.
  static nlohmann::json Piece(const std::string& name) {
    return {{"name", name}, {"file", name + ".png"}, {"position", {0, 0}}, {"outline", {{0, 0}, {1, 0}, {1, 1}}}};
  }
  std::string Message() {
    try {
      MakeLevelCells(assets_, "wood", "9");
    } catch (const LevelCellError& e) {
      return e.what();
    }
    // Returned when nothing was thrown, so the caller's search fails with a readable text.
    return "<no fault>";
  }
  std::string assets_, dir_;
};

}  // namespace

TEST_F(ToolInput, FaultsNameTheFileAndThePiece) {
  // Both pictures exist, so the three-field name is the only fault left to report.
  Write({Piece("L9_2_1_1"), Piece("L9_2_2")}, {"L9_2_1_1.png", "L9_2_2.png"});
  std::string m = Message();
  EXPECT_NE(m.find(dir_ + "/pieces.json"), std::string::npos) << m;
  EXPECT_NE(m.find("piece \"L9_2_2\""), std::string::npos) << m;

  // Now both names are good and the second picture is left out.
  Write({Piece("L9_2_1_1"), Piece("L9_2_2_1")}, {"L9_2_1_1.png"});
  m = Message();
  EXPECT_NE(m.find("piece \"L9_2_2_1\""), std::string::npos) << m;
  EXPECT_NE(m.find("is missing"), std::string::npos) << m;

  nlohmann::json flat = Piece("L9_2_1_1");
  flat["outline"] = {{0, 0}, {1, 1}};
  // The explicit array keeps the single piece inside a list; bare braces around one json value can
  // be taken as a copy of that value.
  Write(nlohmann::json::array({flat}), {"L9_2_1_1.png"});
  m = Message();
  EXPECT_NE(m.find("fewer than three points"), std::string::npos) << m;

  ASSERT_TRUE(engine::files::WriteAtomic(dir_ + "/pieces.json", "{\"pieces\": [ broken"));
  EXPECT_NE(Message().find("not valid JSON"), std::string::npos);
}

TEST_F(ToolInput, GoodInputIsWrittenWhereTheGameLoadsIt) {
  Write({Piece("L9_3_1_1"), Piece("L9_3_2_1")}, {"L9_3_1_1.png", "L9_3_2_1.png"});
  LevelCellsResult r = MakeLevelCells(assets_, "wood", "9");
  // The two pieces are the normal and painted state of the same number, so they make one cell.
  EXPECT_EQ(r.cellCount, 1);
  ASSERT_TRUE(WriteLevelCells(assets_, r));
  auto text = engine::files::ReadText(assets_ + "/styles/wood/levels_cells/level9_cells.json");
  ASSERT_TRUE(text);
  auto doc = nlohmann::json::parse(*text);
  // The level number appears in the file name only; the root of a wood level is plain level_cells.
  EXPECT_EQ(doc["template"]["name"], "level_cells");
  EXPECT_EQ(doc["template"]["children"][0]["name"], "cell_yellow_0");
}
