/*
 * Turns named picture pieces into colour cells. Test reads the pieces under "group", decodes their
 * names by the style's scheme, pairs the unpainted and painted piece of each colour and number,
 * and adds a cells root with one node per pair. SetNodes then gives each cell a copy of the
 * detection node at the same index under "back" and lists the cells in a ColorCellGroup. It relies
 * on transformTest, listNodes and NAME_NODE_CELLS as Test left them, so Test must run first. The
 * helpers throw LevelCellError; these two entry points catch it, keep the text in lastError and
 * return false.
 */
#include "content/LevelCellParser.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Empty fields are kept, so "a__b" gives "a", "" and "b". At least one field is returned even for
// an empty name, which lets callers read fields[0] without a check.
std::vector<std::string> SplitFields(const std::string& name) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cut = name.find('_', start);
    out.push_back(name.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) return out;
    start = cut + 1;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The cast is needed because isalpha is undefined for negative char values, which non-ASCII bytes
// can be.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A whole field as an integer: an optional sign and decimal digits, nothing else.
bool ParseInteger(const std::string& text, int& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches both an empty field and a sign with no digits after it.
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    // Checking after each digit keeps v far from overflowing, however long the text. The limit is
    // on the size before the sign is applied, so -2147483648 is refused as well.
    if (v > std::numeric_limits<int>::max()) return false;
  }
  out = static_cast<int>(negative ? -v : v);
  return true;
}

// Joins the digits wherever they stand, so "a1b2" gives "12".
std::string DigitsOf(const std::string& text) {
  std::string d;
  for (char c : text)
    if (IsDigit(c)) d += c;
  return d;
}

std::string PieceError(const std::string& name, const std::string& what) { return "piece \"" + name + "\": " + what; }

std::string VecText(const engine::Vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

std::string HexOf(const engine::Color& c) {
  // Clamps to 0..1 before scaling so that each channel fits two hex digits: 0.5 becomes 127.5,
  // rounds to 128 and prints as 80, and 1.7 prints as FF.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

}  // namespace

std::string SpriteColor::ToString() const {
  return "numberTargetLevel: " + std::to_string(numberTargetLevel) + " color: " + std::to_string(color) +
         " typeState: " + std::to_string(typeState) + " number: " + std::to_string(number) + " sprite: " + sprite +
         " position: " + VecText(position);
}

SpriteColorCell::SpriteColorCell(const SpriteColor& n, const SpriteColor* a)
    : normal(n), color(n.color), number(n.number), numberTargetLevel(n.numberTargetLevel) {
  // Without a painted piece no midpoint is computed and hasAction is not set, which
  // CreateItemPalette refuses.
  if (a) {
    action = *a;
    hasAction = true;
    // The cell sits midway between its two pieces: x 1 and x 3 give 2.
    avaragePosition = 0.5f * (normal.position + action.position);
  }
}

// ---- names and colours ----

int ParseLevelCells::GetColorParseString(std::string_view str) {
  // Only these two spellings of each colour match. Anything else gives 0, which lies outside the 2
  // to 4 that PairCells collects.
  if (str == "Green" || str == "green") return 2;
  if (str == "Yellow" || str == "yellow") return 3;
  if (str == "Red" || str == "red") return 4;
  return 0;
}

std::string ParseLevelCells::GetColorSpriteCell(int value) {
  switch (value) {
    case 2: return "green";
    case 3: return "yellow";
    case 4: return "red";
    default: return "";
  }
}

std::string ParseLevelCells::PaletteText(int value) const {
  if (value < 2 || value > 4) return {};
  // The style is recognised by pointer, so typeStyle must be one of the three resolved assets. The
  // range check above means the last branch stands for 4.
  if (typeStyle && typeStyle == typeStyleWood) return value == 2 ? color2 : value == 3 ? color3 : color4;
  if (typeStyle && typeStyle == typeStyleSteam)
    return value == 2 ? color2_steam : value == 3 ? color3_steam : color4_steam;
  if (typeStyle && typeStyle == typeStyleNeon) return value == 2 ? color2_neon : value == 3 ? color3_neon : color4_neon;
  return {};
}

engine::Color ParseLevelCells::ParseColor(int value) const {
  const std::string text = PaletteText(value);
  // c is handed out only after a successful FromHex; a failure returns a fresh white, whatever was
  // left in c.
  engine::Color c = engine::Color::White();
  // Palette entries are #RRGGBBAA; anything else stays white.
  if (text.size() != 9 || !engine::Color::FromHex(text.c_str(), c)) return engine::Color::White();
  return c;
}

// A missing or unknown style gives None, on which ParseGroup returns without adding cells and
// ParsePieceName throws.
ParseLevelCells::Naming ParseLevelCells::NamingScheme() const {
  if (typeStyle && typeStyle == typeStyleWood) return Naming::Wood;
  if (typeStyle && (typeStyle == typeStyleSteam || typeStyle == typeStyleNeon)) return Naming::SteamNeon;
  return Naming::None;
}

// Decodes a piece name by scheme. Wood: "level1_2_1_3" gives target level 1, colour 2, state 1 and
// number 2. Steam and neon: "Red3" gives colour 4, state 1 and number 2, and "Red3_on" the same
// with state 2. State 1 is the unpainted piece and state 2 the painted one.
SpriteColor ParseLevelCells::ParsePieceName(Naming naming, const std::string& name) {
  SpriteColor s;
  s.name = name;
  const std::vector<std::string> fields = SplitFields(name);
  if (naming == Naming::Wood) {
    if (fields.size() < 4)
      throw LevelCellError(PieceError(name, "a wood piece name needs four fields: first_colour_state_number"));
    const std::string digits = DigitsOf(fields[0]);
    if (digits.empty()) throw LevelCellError(PieceError(name, "the first field \"" + fields[0] + "\" holds no digit"));
    // The text holds nothing but digits here, so the only way to fail is a number too large for
    // int.
    if (!ParseInteger(digits, s.numberTargetLevel))
      throw LevelCellError(PieceError(name, "the first field's number is too large"));
    const char* what[] = {"colour", "state", "number"};
    int* into[] = {&s.color, &s.typeState, &s.number};
    // Fields after the fourth are ignored.
    for (int i = 0; i < 3; ++i)
      if (!ParseInteger(fields[i + 1], *into[i]))
        throw LevelCellError(
            PieceError(name, std::string("the ") + what[i] + " field \"" + fields[i + 1] + "\" is not an integer"));
    // Names count from 1, cells from 0.
    s.number -= 1;
    return s;
  }
  if (naming == Naming::SteamNeon) {
    const std::string& first = fields[0];
    std::string letters;
    int digit = -1;
    // Letters are gathered from the whole first field, but just the first digit is taken, so cell
    // numbers have one digit in this scheme.
    for (char c : first) {
      if (IsLetter(c)) letters += c;
      if (digit < 0 && IsDigit(c)) digit = c - '0';
    }
    if (digit < 0) throw LevelCellError(PieceError(name, "the name holds no cell number (e.g. Red3, Red3_on)"));
    s.numberTargetLevel = 0;
    // The presence of a second field marks the painted piece; its text is not looked at.
    s.typeState = fields.size() < 2 ? 1 : 2;
    s.number = digit - 1;
    // An unknown colour word is no error here: the piece gets colour 0 and PairCells passes over
    // it.
    s.color = GetColorParseString(letters);
    return s;
  }
  throw LevelCellError(PieceError(name, "the style is none of wood, steam and neon"));
}

std::string ParseLevelCells::CellsRootName(Naming naming, const std::string& firstPieceName) {
  if (naming == Naming::Wood) return "level_cells";
  // For steam and neon the digits come from the first piece's first field, so "Red3_on" gives
  // "level3_cells".
  return "level" + DigitsOf(SplitFields(firstPieceName)[0]) + "_cells";
}

// Makes cells ordered by colour, then by number. BuildAuthoringObject creates its detection nodes
// in this order and SetNodes matches them by index, so a change of order here must hold for both.
std::vector<SpriteColorCell> ParseLevelCells::PairCells(const std::vector<SpriteColor>& pieces) {
  std::vector<SpriteColorCell> cells;
  for (int c = 2; c <= 4; ++c) {
    std::vector<const SpriteColor*> of;
    for (const SpriteColor& p : pieces)
      if (p.color == c) of.push_back(&p);
    int k = 0;
    // The number of unpainted pieces sets how many cells the colour has, so their numbers must run
    // from 0 to k - 1 without gaps. Numbers 0 and 2 give k = 2, and the search for 1 fails.
    for (const SpriteColor* p : of) k += p->typeState == 1;
    for (int n = 0; n < k; ++n) {
      const SpriteColor* normal = nullptr;
      const SpriteColor* action = nullptr;
      for (const SpriteColor* p : of) {
        // The first match wins. A repeated unpainted number still raises k, so 0 and 0 end in the
        // missing-piece error for 1; a repeated painted piece is passed over.
        if (!normal && p->number == n && p->typeState == 1) normal = p;
        if (!action && p->number == n && p->typeState == 2) action = p;
      }
      const std::string cellName = "cell_" + GetColorSpriteCell(c) + "_" + std::to_string(n);
      // The message adds 1 to n to give the number as it is written in the piece names.
      if (!normal)
        throw LevelCellError("colour " + std::to_string(c) + " has " + std::to_string(k) +
                             " normal pieces but none numbered " + std::to_string(n + 1) + " (for " + cellName + ")");
      if (!action) throw LevelCellError(PieceError(normal->name, "no painted piece for " + cellName));
      // The pieces are copied into the cell, so the result does not depend on the pointers into
      // the input list.
      cells.emplace_back(*normal, action);
    }
  }
  return cells;
}

std::vector<SpriteColor> ParseLevelCells::ParsePieces(const AuthoringNode& group) const {
  std::vector<SpriteColor> pieces;
  const Naming naming = NamingScheme();
  for (const auto& child : group.children()) {
    SpriteColor s = ParsePieceName(naming, child->name);
    const AuthoringComponent* renderer = child->GetComponent("SpriteRenderer");
    if (!renderer || !renderer->fields.contains("sprite") || !renderer->fields["sprite"].is_string())
      throw LevelCellError(PieceError(child->name, "has no sprite renderer with a sprite"));
    s.sprite = renderer->fields["sprite"].get<std::string>();
    // Taken in world space, because CreateItemPalette places the views through SetPosition, which
    // expects world coordinates.
    s.position = child->position();
    pieces.push_back(std::move(s));
  }
  return pieces;
}

// ---- the parse ----

bool ParseLevelCells::Test() {
  lastError.clear();
  try {
    if (!transformTest) throw LevelCellError("no authoring object to parse");
    transformGroup = transformTest->Find("group");
    transformNodes = transformTest->Find("back");
    if (!transformGroup) throw LevelCellError("\"" + transformTest->name + "\" has no child \"group\"");
    if (!transformNodes) throw LevelCellError("\"" + transformTest->name + "\" has no child \"back\"");
    // ParseGroup asks for this list but does not use it.
    std::vector<AuthoringNode*> unused;
    ParseGroup(transformGroup, unused);
    ParseNodes(transformNodes);
    return true;
  } catch (const LevelCellError& e) {
    lastError = e.what();
    return false;
  }
}

void ParseLevelCells::ParseNodes(AuthoringNode* trans) {
  // The list holds plain pointers into the tree, so those of an earlier run are dropped first.
  listNodes.clear();
  if (!trans) return;
  for (const auto& c : trans->children()) listNodes.push_back(c.get());
}

void ParseLevelCells::ParseGroup(AuthoringNode* trans, std::vector<AuthoringNode*>& colorCells) {
  (void)colorCells;
  const Naming naming = NamingScheme();
  // With no style set or no group given, nothing is added and nothing is thrown.
  if (naming == Naming::None || !trans) return;
  if (trans->childCount() == 0) throw LevelCellError("\"" + trans->name + "\" holds no pieces");
  NAME_NODE_CELLS = CellsRootName(naming, trans->child(0)->name);
  // Each run adds another root to the tree, and SetNodes finds the first of that name, so give
  // Test a freshly built tree.
  transCells = transformTest->AddChild(NAME_NODE_CELLS);
  const std::vector<SpriteColor> pieces = ParsePieces(*trans);
  for (const SpriteColorCell& cell : PairCells(pieces)) CreateItemPalette(cell, transCells);
}

void ParseLevelCells::CreateItemPalette(const SpriteColorCell& spriteColorCell, AuthoringNode* trans) {
  if (!spriteColorCell.hasAction)
    throw LevelCellError(PieceError(spriteColorCell.normal.name, "no painted piece for its cell"));
  AuthoringNode* cell = trans->AddChild("cell_" + GetColorSpriteCell(spriteColorCell.color) + "_" +
                                        std::to_string(spriteColorCell.number));
  cell->AddComponent("ColorCell");
  // The cell must be placed before its views: SetPosition turns their world positions into offsets
  // from the cell, and moving it later would carry them along. With pieces at x 1 and 3 the cell
  // is at 2 and the views at -1 and +1.
  cell->SetPosition(spriteColorCell.avaragePosition);

  AuthoringNode* viewNormal = cell->AddChild("view_normal");
  AuthoringNode* viewAction = cell->AddChild("view_action");
  viewNormal->SetPosition(spriteColorCell.normal.position);
  viewAction->SetPosition(spriteColorCell.action.position);
  viewNormal->AddComponent("SpriteRenderer").fields["sprite"] = spriteColorCell.normal.sprite;
  viewAction->AddComponent("SpriteRenderer").fields["sprite"] = spriteColorCell.action.sprite;

  AuthoringComponent* cc = cell->GetComponent("ColorCell");
  cc->nodeRefs["viewNormal"] = viewNormal;
  cc->nodeRefs["viewAction"] = viewAction;
  // The painted view starts inactive, so a new cell shows its unpainted picture.
  viewAction->active = false;
  // The palette colour is the cell's paint colour, the one the ball takes.
  cc->fields["colorSet"] = HexOf(ParseColor(spriteColorCell.color));
}

bool ParseLevelCells::SetNodes() {
  lastError.clear();
  try {
    if (!transformTest) throw LevelCellError("no authoring object: run Test first");
    AuthoringNode* root = NAME_NODE_CELLS.empty() ? nullptr : transformTest->Find(NAME_NODE_CELLS);
    if (!root) throw LevelCellError("no cells root under \"" + transformTest->name + "\": run Test first");
    AuthoringComponent* group = root->GetComponent("ColorCellGroup");
    if (!group) group = &root->AddComponent("ColorCellGroup");
    // This reference lives inside root's component, so no component may be added to root while the
    // loop runs; the loop adds them to cells alone.
    auto& list = group->nodeRefLists["listColorCell"];
    const std::size_t cellCount = root->childCount();
    // Spare detection nodes are allowed and stay unused; too few is an error, since each cell
    // takes the one at its own index.
    if (listNodes.size() < cellCount)
      throw LevelCellError("\"back\" holds " + std::to_string(listNodes.size()) + " detection nodes for " +
                           std::to_string(cellCount) + " cells");
    for (std::size_t i = 0; i < cellCount; ++i) {
      AuthoringNode* cell = root->child(i);
      AuthoringNode* source = listNodes[i];
      AuthoringNode* d = source->Find("node/node_Detection");
      if (!d) throw LevelCellError("detection node \"" + source->name + "\" has no node/node_Detection");
      // Both children are checked before the copy is made, so the two references set below cannot
      // be null.
      if (!d->Find("detectionCollider") || !d->Find("detectionCollider")->GetComponent("ColliderDetectionColorCell"))
        throw LevelCellError("detection node \"" + source->name +
                             "\" has no detectionCollider with a ColliderDetectionColorCell");
      if (!d->Find("spriteRenderer_Boom") || !d->Find("spriteRenderer_Boom")->GetComponent("SpriteRenderer"))
        throw LevelCellError("detection node \"" + source->name +
                             "\" has no spriteRenderer_Boom with a sprite renderer");

      // The copy is first placed beside the original, where the same local pose gives the same
      // world pose. SetParent can then carry that pose over to the cell, while the original stays
      // under "back".
      AuthoringNode* clone = d->parent()->Adopt(d->Clone());
      clone->name = "node_Detection";
      clone->SetPosition(d->position());
      clone->SetEulerAngles(d->eulerAngles());
      clone->localScale = d->localScale;
      clone->SetParent(cell, true);

      AuthoringComponent* cc = cell->GetComponent("ColorCell");
      if (!cc) cc = &cell->AddComponent("ColorCell");
      // The references must lead to the copy inside the cell. The original is outside the cells
      // root, and WriteTemplate would leave a reference to it out.
      cc->nodeRefs["detectionCollision"] = clone->Find("detectionCollider");
      cc->nodeRefs["spriteRendererBoom"] = clone->Find("spriteRenderer_Boom");
      // A view reference is refreshed only if that child exists; otherwise the one set by
      // CreateItemPalette stays.
      if (AuthoringNode* v = cell->Find("view_normal")) cc->nodeRefs["viewNormal"] = v;
      if (AuthoringNode* v = cell->Find("view_action")) cc->nodeRefs["viewAction"] = v;
      list.push_back(cell);
    }
    return true;
  } catch (const LevelCellError& e) {
    // Cells handled before the failure keep their copies, so a tree that failed here is only
    // partly filled.
    lastError = e.what();
    return false;
  }
}
