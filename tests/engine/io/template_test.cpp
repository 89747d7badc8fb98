// Object templates: building node trees, reading authored fields, references inside a
// template, embedded templates, and faults in the data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/io/FixtureAssets.h"
#include "support/LogCapture.h"

using namespace engine;
using test_support::LogCapture;
using testing_support::FixtureAssets;

namespace {

// Builds node trees from template files and inline JSON, then checks poses, authored fields,
// references, embedded templates and the log lines that faulty data leaves. Three small components
// do the observing: ReadFields copies what FieldReader returns into public members, which the
// tests compare. Their type names have to be registered before a template using them is
// instantiated, so the fixture does that once for the suite. This pointer leads to the running
// test's event list, through which the probes record the order of their calls; it is null outside
// a test.
std::vector<std::string>* g_events = nullptr;

// Takes one field of each plain kind and records when it was called. Defaults such as -1 for count
// and 9 for the vectors differ from the members' initial zeros, so a field that was not read
// cannot pass for one that fell back to its default.
class TestProbe : public Component {
 public:
  void ReadFields(FieldReader& f) override {
    count = f.Int("count", -1);
    speed = f.Float("speed", 1.5f);
    flag = f.Bool("flag", false);
    label = f.String("label", "none");
    v2 = f.Vec2("v2", {9, 9});
    v3 = f.Vec3("v3", {9, 9, 9});
    tint = f.Color("tint", Color::Black());
    ints = f.IntList("ints");
    flags = f.BoolList("flags");
    words = f.StringList("words");
    colors = f.ColorList("colors");
    fieldsRead = true;
    // This comes last because Note puts the label in front of the event, and the label has just
    // been read.
    Note("fields");
  }
  void Awake() override {
    ++awakes;
    // Keeps the state as it was at Awake; looking at fieldsRead after the build could not show
    // which came first.
    awakeSawFields = fieldsRead;
    Note("awake");
  }
  void OnEnable() override { Note("enable"); }

  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec2 v2{0, 0};
  Vec3 v3{0, 0, 0};
  Color tint;
  std::vector<int> ints;
  std::vector<bool> flags;
  std::vector<std::string> words;
  std::vector<Color> colors;
  bool fieldsRead = false;
  bool awakeSawFields = false;
  int awakes = 0;

 private:
  // Adds an event such as "root:awake", or nothing when no test is listening.
  void Note(const char* what) {
    if (g_events) g_events->push_back(label + ":" + what);
  }
};

// Holds references by node, by component, as lists and to a resource. `probe` and `back` are read
// the same way; they are separate so that one template can point both to a later and to an earlier
// node.
class TestLinker : public Component {
 public:
  void ReadFields(FieldReader& f) override {
    target = f.NodeRef("target");
    probe = f.ComponentRef<TestProbe>("probe");
    self = f.NodeRef("self");
    back = f.ComponentRef<TestProbe>("back");
    nodes = f.NodeRefList("nodes");
    probes = f.ComponentRefList<TestProbe>("probes");
    text = f.Resource<std::string>("text");
  }
  // Looks at the other component during this one's Awake, which is the moment the reading order
  // matters. A null probe gives false.
  void Awake() override { probeReadyAtAwake = probe && probe->fieldsRead; }

  Node* target = nullptr;
  TestProbe* probe = nullptr;
  Node* self = nullptr;
  TestProbe* back = nullptr;
  std::vector<Node*> nodes;
  std::vector<TestProbe*> probes;
  std::shared_ptr<std::string> text;
  bool probeReadyAtAwake = false;
};

// A component with nested records and a list of resources.
class TestRecord : public Component {
 public:
  void ReadFields(FieldReader& f) override {
    FieldReader limits = f.Sub("limits");
    low = limits.Float("low", -1);
    high = limits.Float("high", -1);
    // SubList goes through the whole array before the loop body runs, so its complaint about a
    // non-object entry is logged ahead of a bad "at" in an earlier entry. A step whose "at" is
    // absent or of the wrong type adds -1.
    for (const FieldReader& step : f.SubList("steps")) at.push_back(step.Float("at", -1));
    texts = f.ResourceList<std::string>("texts");
  }
  float low = 0, high = 0;
  std::vector<float> at;
  std::vector<std::shared_ptr<std::string>> texts;
};

class TemplateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ComponentRegistry::Register<TestProbe>("TestProbe");
    ComponentRegistry::Register<TestLinker>("TestLinker");
    ComponentRegistry::Register<TestRecord>("TestRecord");
  }
  void SetUp() override {
    res.SetRoot(FixtureAssets());
    // The scene is made before a test builds nodes, as neither Node::Create nor Instantiate is
    // handed one.
    world.CreateScene("Test");
    g_events = &events;
  }
  void TearDown() override {
    // The list is a member of the fixture and is destroyed with it, so the global must not keep
    // pointing there.
    g_events = nullptr;
    res.SetRoot(BLOTBALL_ASSETS_DIR);
  }
  // A path that loads nothing gives a null template, which Instantiate turns into a null node, so
  // callers check only the result.
  Node* Make(const char* path, Node* parent = nullptr) { return Instantiate(res.Load<Template>(path), parent); }
  // Accepts null so that the result of Find can be passed in directly; a missing node and a
  // missing probe both come out as null.
  static TestProbe* ProbeOf(Node* n) { return n ? n->GetComponent<TestProbe>() : nullptr; }

  Resources& res = Resources::Get();
  World world;
  LogCapture log;
  std::vector<std::string> events;
};

// Compares with a tolerance because turning and scaling through several parents leaves rounding
// errors.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TemplateTest, BuildsTheTreeWithNamesPosesAndFlags) {
  Node* parent = Node::Create("parent");
  Node* w = Make("templates/widget", parent);
  ASSERT_TRUE(w);
  EXPECT_EQ(log.size(), 0u) << log.All();
  EXPECT_EQ(w->parent(), parent);
  EXPECT_EQ(w->name(), "Widget");
  EXPECT_EQ(w->tag(), "Gadget");
  EXPECT_EQ(w->layer(), 4);
  ExpectNear(w->localPosition(), {1, 2, 0});
  ExpectNear(w->localEulerAngles(), {0, 0, 90});
  ExpectNear(w->localScale(), {2, 2, 2});
  ASSERT_EQ(w->childCount(), 3u);

  Node* arm = w->Find("arm");
  ASSERT_TRUE(arm);
  ExpectNear(arm->localScale(), {1, 0.5f, 1});
  Node* hand = w->Find("arm/hand");
  ASSERT_TRUE(hand);
  // Hand (0, 1) → arm: scaled (0, 0.5), turned -90 → (0.5, 0), moved → (3.5, 0) → widget:
  // scaled (7, 0), turned 90 → (0, 7), moved → (1, 9).
  ExpectNear(hand->position(), {1, 9, 0});

  Node* hidden = w->Find("hidden");
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(ProbeOf(hidden)->awakes, 0) << "an inactive node wakes when it is switched on";
  hidden->SetActive(true);
  EXPECT_EQ(ProbeOf(hidden)->awakes, 1);
  EXPECT_TRUE(ProbeOf(hidden)->awakeSawFields);

  // Here the component is switched off while its node stays active: Awake still runs once, unlike
  // on the inactive node above.
  TestProbe* off = ProbeOf(w->Find("off"));
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->enabled());
  EXPECT_EQ(off->awakes, 1);
}

TEST_F(TemplateTest, ComponentsReadEveryKindOfField) {
  Node* w = Make("templates/widget");
  TestProbe* p = ProbeOf(w);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "root");
  EXPECT_EQ(p->v2, Vec2(1, -1));
  EXPECT_EQ(p->v3, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(p->tint.r, 1);
  EXPECT_FLOAT_EQ(p->tint.g, 0);
  // 128 / 255 is about 0.502, so an alpha of exactly 0.5 would miss by 0.002 and fail the
  // tolerance of 0.0001.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-4f);
  EXPECT_EQ(p->ints, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(p->colors.size(), 2u);
  EXPECT_EQ(p->colors[0], Color(0, 1, 0, 1));
  EXPECT_EQ(p->colors[1], Color(0, 0, 1, 0.5f));

  // Fields left out keep their defaults, quietly.
  TestProbe* hand = ProbeOf(w->Find("arm/hand"));
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->count, -1);
  EXPECT_FLOAT_EQ(hand->speed, 1.5f);
  EXPECT_EQ(hand->v3, Vec3(9, 9, 9));
  EXPECT_EQ(hand->tint, Color::Black());
  EXPECT_TRUE(hand->ints.empty());
  EXPECT_EQ(log.size(), 0u) << log.All();
}

// The phases run across the whole tree, not node by node. The inactive node reads its fields but
// gets no Awake, and the disabled component gets Awake but no OnEnable, which makes 4 + 3 + 2 = 9
// events.
TEST_F(TemplateTest, AwakeAndEnableRunAfterEveryFieldIsRead) {
  Make("templates/widget");
  // Fields of all components first (tree order), then Awake, then OnEnable.
  const std::vector<std::string> expected = {"root:fields", "hand:fields", "hidden:fields", "off:fields", "root:awake",
                                             "hand:awake",  "off:awake",   "root:enable",   "hand:enable"};
  EXPECT_EQ(events, expected);
}

TEST_F(TemplateTest, ReferencesResolveForwardAndBackward) {
  Node* board = Make("templates/refs");
  ASSERT_TRUE(board);
  EXPECT_EQ(log.size(), 0u) << log.All();
  auto* l = board->Find("linker")->GetComponent<TestLinker>();
  ASSERT_TRUE(l);
  Node* deep = board->Find("late/deep");
  Node* early = board->Find("early");
  EXPECT_EQ(l->target, deep) << "forward: the node comes later in the file";
  EXPECT_EQ(l->probe, ProbeOf(deep));
  EXPECT_EQ(l->back, ProbeOf(early)) << "backward";
  EXPECT_EQ(l->self, board) << "an empty path is the template's root";
  // The list keeps the authored order, with a nested node given by its path.
  EXPECT_EQ(l->nodes, (std::vector<Node*>{early, board->Find("late"), deep}));
  EXPECT_EQ(l->probes, (std::vector<TestProbe*>{ProbeOf(early), ProbeOf(deep)}));
  ASSERT_TRUE(l->text);
  EXPECT_EQ(*l->text, "hello world\n");
  EXPECT_TRUE(l->probeReadyAtAwake) << "a referenced component has its fields before anyone's Awake";

  // A second instance refers to its own nodes.
  Node* other = Make("templates/refs");
  // The first instance is still alive at this point, so a reference tied to the template instead
  // of the instance would show up as the wrong node.
  EXPECT_EQ(other->Find("linker")->GetComponent<TestLinker>()->target, other->Find("late/deep"));
}

TEST_F(TemplateTest, EmbeddedTemplatesGetOverridesAndKeepTheirOwnReferences) {
  Node* panel = Make("templates/outer");
  ASSERT_TRUE(panel);
  EXPECT_EQ(log.size(), 0u) << log.All();
  Node* left = panel->Find("left");
  Node* right = panel->Find("right");
  ASSERT_TRUE(left && right);
  // The position comes from the embedding node, while the scale below is the embedded root's own:
  // properties the embedding node does not set are kept.
  ExpectNear(left->localPosition(), {-1, 0, 0});
  ExpectNear(left->localScale(), {0.5f, 0.5f, 0.5f});  // from the embedded root
  ExpectNear(right->localEulerAngles(), {0, 0, 45});
  ASSERT_TRUE(right->Find("cap"));
  ASSERT_TRUE(right->Find("extra")) << "the embedding node's children are added";
  // Both copies contain a node named "cap". References written inside the embedded template are
  // looked up from that copy's root, so left and right each find their own.
  EXPECT_EQ(left->GetComponent<TestLinker>()->target, left->Find("cap"));
  EXPECT_EQ(right->GetComponent<TestLinker>()->probe, ProbeOf(right->Find("cap")));

  // This component belongs to the outer template and reaches into both copies, so the embedded
  // nodes must already exist when its references are resolved.
  auto* wiring = panel->Find("wiring")->GetComponent<TestLinker>();
  EXPECT_EQ(wiring->target, right->Find("cap"));
  EXPECT_EQ(wiring->probe, ProbeOf(left->Find("cap")));
  EXPECT_EQ(wiring->nodes, (std::vector<Node*>{right->Find("extra")}));
}

TEST_F(TemplateTest, WrongTypedFieldLogsFileNodeAndFieldAndKeepsTheDefault) {
  Node* t = Make("templates/wrong_type");
  ASSERT_TRUE(t);
  TestProbe* p = ProbeOf(t->Find("part"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->count, -1);
  // One bad field does not stop the others: label is read after count in ReadFields and still
  // arrives.
  EXPECT_EQ(p->label, "still read");
  ASSERT_EQ(log.size(), 1u) << log.All();
  EXPECT_EQ(log.level(0), LogLevel::Error);
  const std::string& line = log.text(0);
  EXPECT_NE(line.find("templates/wrong_type.json"), std::string::npos) << line;
  EXPECT_NE(line.find("'part'"), std::string::npos) << line;
  EXPECT_NE(line.find("TestProbe.count"), std::string::npos) << line;
}

// Runs each faulty field through a full instantiation. For a field like flag, whose default equals
// the member's initial value, the log line is what shows that the reader noticed.
TEST_F(TemplateTest, EachReaderRejectsTheWrongTypeWithOneLine) {
  struct Case {
    const char* fields;
    std::function<bool(const TestProbe&)> gotDefault;
  };
  // A number with a fraction is refused for an integer, so 2.5 gives the default -1 and not 2. A
  // list loses just its bad entries: [true, 1, false] becomes true, false, because 1 does not
  // count as a bool.
  const Case cases[] = {
      {R"({"count": "x"})", [](const TestProbe& p) { return p.count == -1; }},
      {R"({"count": 2.5})", [](const TestProbe& p) { return p.count == -1; }},
      {R"({"speed": "fast"})", [](const TestProbe& p) { return p.speed == 1.5f; }},
      {R"({"flag": 1})", [](const TestProbe& p) { return !p.flag; }},
      {R"({"flags": true})", [](const TestProbe& p) { return p.flags.empty(); }},
      {R"({"flags": [true, 1, false]})",
       [](const TestProbe& p) { return p.flags.size() == 2 && p.flags[0] && !p.flags[1]; }},
      {R"({"label": 5})", [](const TestProbe& p) { return p.label == "none"; }},
      {R"({"v2": [1]})", [](const TestProbe& p) { return p.v2 == Vec2(9, 9); }},
      {R"({"v3": "up"})", [](const TestProbe& p) { return p.v3 == Vec3(9, 9, 9); }},
      {R"({"tint": "#GG0000"})", [](const TestProbe& p) { return p.tint == Color::Black(); }},
      {R"({"tint": [1, 0]})", [](const TestProbe& p) { return p.tint == Color::Black(); }},
      {R"({"ints": 3})", [](const TestProbe& p) { return p.ints.empty(); }},
      {R"({"ints": [1, "a", 2, "b"]})",
       [](const TestProbe& p) {
         // Two of the four entries are bad, yet the check below allows one log line for the field
         // as a whole.
         return p.ints == std::vector<int>{1, 2};
       }},
  };
  for (const Case& c : cases) {
    nlohmann::json comp = nlohmann::json::parse(c.fields);
    // The type is added here so that a case needs to spell out just the field it is about.
    comp["type"] = "TestProbe";
    // A brace list becomes an object when each element is a pair starting with a string, and an
    // array otherwise. The extra braces around the child and around comp therefore make arrays of
    // one.
    nlohmann::json doc = {{"template", {{"name", "R"}, {"children", {{{"name", "n"}, {"components", {comp}}}}}}}};
    auto t = Template::FromJson(doc, "case.json");
    // Cleared after parsing, so that the line counted below comes from Instantiate, where fields
    // are read.
    log.Clear();
    Node* r = Instantiate(t);
    ASSERT_TRUE(r) << c.fields;
    EXPECT_TRUE(c.gotDefault(*ProbeOf(r->Find("n")))) << c.fields;
    ASSERT_EQ(log.size(), 1u) << c.fields << "\n" << log.All();
    // The file part of the message is the name given to FromJson; no such file has to exist.
    EXPECT_NE(log.text(0).find("case.json: node 'n', TestProbe."), std::string::npos) << log.text(0);
  }
}

TEST_F(TemplateTest, NestedRecordsAndResourceListsNameTheirPathInErrors) {
  nlohmann::json doc = nlohmann::json::parse(R"({"template": {"name": "R", "components": [
      {"type": "TestRecord", "limits": {"low": 0.5},
       "steps": [{"at": 1}, {"at": "late"}, 7, {"at": 3}],
       "texts": ["texts/hello", "texts/none", "../outside"]}]}})");
  Node* r = Instantiate(Template::FromJson(doc, "records.json"));
  auto* rec = r->GetComponent<TestRecord>();
  ASSERT_TRUE(rec);
  EXPECT_FLOAT_EQ(rec->low, 0.5f);
  EXPECT_FLOAT_EQ(rec->high, -1);
  // The four steps 1, "late", 7 and an object with 3 show two outcomes: a wrong "at" inside an
  // object reads as -1 and keeps its place, while the bare 7 is dropped.
  EXPECT_EQ(rec->at, (std::vector<float>{1, -1, 3})) << "a non-object entry is left out";
  ASSERT_EQ(rec->texts.size(), 1u);
  EXPECT_EQ(*rec->texts[0], "hello world\n");
  // The absent "high" adds no line. The order is fixed by how the readers work: the non-object
  // step is reported before the bad "at", and the refused path before the missing one although it
  // comes later in the list.
  ASSERT_EQ(log.size(), 4u) << log.All();
  EXPECT_NE(log.text(0).find("records.json: node 'R', TestRecord.steps[2]: expected an object"), std::string::npos)
      << log.All();
  EXPECT_NE(log.text(1).find("TestRecord.steps[1].at: expected a number"), std::string::npos) << log.All();
  EXPECT_NE(log.text(2).find("TestRecord.texts[2]: resource path refused"), std::string::npos) << log.All();
  EXPECT_NE(log.text(3).find("TestRecord.texts: resource not found: texts/none"), std::string::npos) << log.All();
}

TEST_F(TemplateTest, BrokenReferencesLogAndReadNull) {
  nlohmann::json doc = nlohmann::json::parse(R"({"template": {"name": "R", "children": [
      {"name": "a", "components": [{"type": "TestLinker", "target": "nowhere", "probe": "b",
                                    "nodes": ["b", "gone"], "text": "texts/none"}]},
      {"name": "b"}]}})");
  Node* r = Instantiate(Template::FromJson(doc, "refs_case.json"));
  auto* l = r->Find("a")->GetComponent<TestLinker>();
  EXPECT_EQ(l->target, nullptr);
  // Node 'b' exists but carries no probe, which gets a message of its own, different from that for
  // a missing node.
  EXPECT_EQ(l->probe, nullptr);
  // A list leaves out what it cannot resolve instead of holding a null in its place, so positions
  // may differ from the authored ones.
  EXPECT_EQ(l->nodes, (std::vector<Node*>{r->Find("b")}));
  EXPECT_EQ(l->text, nullptr);
  // References absent from the data, such as "self" and "back", are not faults and add no line.
  ASSERT_EQ(log.size(), 4u) << log.All();
  EXPECT_NE(log.text(0).find("TestLinker.target: no node 'nowhere'"), std::string::npos) << log.All();
  EXPECT_NE(log.text(1).find("TestLinker.probe: node 'b' has no TestProbe"), std::string::npos) << log.All();
  EXPECT_NE(log.text(2).find("TestLinker.nodes[1]: no node 'gone'"), std::string::npos) << log.All();
  EXPECT_NE(log.text(3).find("refs_case.json: node 'a', TestLinker.text: resource not found: texts/none"),
            std::string::npos)
      << log.All();
}

TEST_F(TemplateTest, UnknownComponentTypeIsSkippedWithOneError) {
  Node* t = Make("templates/unknown_component");
  ASSERT_TRUE(t);
  Node* part = t->Find("part");
  // The unknown type leaves no placeholder behind; the component next to it is the only one on the
  // node.
  ASSERT_EQ(part->components().size(), 1u);
  EXPECT_EQ(ProbeOf(part)->label, "kept");
  ASSERT_EQ(log.size(), 1u) << log.All();
  const std::string& line = log.text(0);
  EXPECT_NE(line.find("templates/unknown_component.json"), std::string::npos) << line;
  EXPECT_NE(line.find("'part'"), std::string::npos) << line;
  EXPECT_NE(line.find("'NoSuchThing'"), std::string::npos) << line;
}

TEST_F(TemplateTest, MalformedOrUnwrappedFileGivesNoTemplateAndOneError) {
  for (const char* path : {"templates/malformed", "templates/no_template"}) {
    log.Clear();
    auto t = res.Load<Template>(path);
    EXPECT_FALSE(t) << path;
    // Instantiating the null template gives null and logs nothing more, as the count of one is
    // checked after this call.
    EXPECT_EQ(Instantiate(t), nullptr);
    ASSERT_EQ(log.size(), 1u) << path << "\n" << log.All();
    EXPECT_EQ(log.level(0), LogLevel::Error);
    EXPECT_NE(log.text(0).find(std::string(path) + ".json"), std::string::npos) << log.text(0);
  }
}

// Follows the chain from the first template through B back to the first. The cut comes at the
// second appearance, so the outer tree is still usable and building it comes to an end.
TEST_F(TemplateTest, TemplateEmbeddingItselfIsCutWithOneError) {
  Node* a = Make("templates/cycle_a");
  ASSERT_TRUE(a);
  ASSERT_EQ(log.size(), 1u) << log.All();
  EXPECT_NE(log.text(0).find("embeds itself"), std::string::npos) << log.text(0);
  ASSERT_TRUE(a->Find("B/cycle_a")) << "a bare node stands in for the cut embedding";
  EXPECT_EQ(a->Find("B/cycle_a")->childCount(), 0u);
}

TEST_F(TemplateTest, MissingEmbeddedTemplateLeavesABareNode) {
  nlohmann::json doc = nlohmann::json::parse(R"({"template": {"name": "R", "children": [
      {"template": "templates/none", "name": "slot", "children": [{"name": "kept"}]}]}})");
  Node* r = Instantiate(Template::FromJson(doc, "embed_case.json"));
  // The children written on the embedding node are added even though the template they were meant
  // to extend is missing.
  ASSERT_TRUE(r->Find("slot/kept"));
  ASSERT_EQ(log.size(), 1u) << log.All();
  EXPECT_NE(log.text(0).find("embed_case.json: node 'slot': embedded template not found: templates/none"),
            std::string::npos)
      << log.text(0);
}

// Covers three separate faults on one node: a position of the wrong type, a layer out of range and
// a misspelt property name.
TEST_F(TemplateTest, BadNodePropertiesAreReportedAndDefaulted) {
  nlohmann::json doc = nlohmann::json::parse(R"({"template": {"name": "R", "children": [
      {"name": "n", "position": "left", "layer": 40, "postion": [1, 2]}]}})");
  Node* r = Instantiate(Template::FromJson(doc, "props.json"));
  Node* n = r->Find("n");
  ASSERT_TRUE(n);
  // The misspelt property's [1, 2] is not taken as a position either, so the node stays at the
  // origin.
  ExpectNear(n->localPosition(), {0, 0, 0});
  EXPECT_EQ(n->layer(), 0);
  ASSERT_EQ(log.size(), 3u) << log.All();
  // The whole log is searched here, so the order in which the three faults are reported is left
  // open.
  EXPECT_NE(log.All().find("props.json: node 'n': property 'position'"), std::string::npos) << log.All();
  EXPECT_NE(log.All().find("property 'layer'"), std::string::npos) << log.All();
  EXPECT_NE(log.All().find("unknown property 'postion'"), std::string::npos) << log.All();
}

}  // namespace
