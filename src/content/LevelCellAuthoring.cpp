/*
 * Turns a level's pieces.json into a cell template in memory, then writes it in a separate step.
 * MakeLevelCells drives the work: it sets up the parser, checks the list, builds the authoring
 * tree, runs Test and then SetNodes on it, and converts the resulting cells root to JSON. Bad
 * input is thrown as LevelCellError, while WriteLevelCells reports failure by returning false.
 * Detection nodes are matched to cells by index, so the tree is built with the same pairing code
 * that the parser uses.
 */
#include "content/LevelCellAuthoring.h"

#include <cmath>
#include <map>

#include "core/DataGameDefines.h"
#include "core/TypeAssetStore.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace {

// Cuts at the last dot, so "a.b.png" becomes "a.b"; a name without a dot is returned whole.
std::string Stem(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// Elements after the second are ignored, and out is left untouched when the value does not fit.
bool ReadVec2(const nlohmann::json& j, engine::Vec2& out) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

LevelPieces ReadLevelPieces(const nlohmann::json& doc, const std::string& fileName, const std::string& picturesDir) {
  // fail always throws, so the code after each check may rely on what was checked.
  auto fail = [&](const std::string& what) { throw LevelCellError(fileName + ": " + what); };
  if (!doc.is_object()) fail("not a JSON object");
  LevelPieces out;
  // Style and level are optional here; when absent they stay empty, and MakeLevelCells then skips
  // comparing them with what was asked for.
  if (doc.contains("style")) {
    if (!doc["style"].is_string()) fail("\"style\" is not a text");
    out.style = doc["style"].get<std::string>();
  }
  if (doc.contains("level")) {
    if (!doc["level"].is_string()) fail("\"level\" is not a text");
    out.level = doc["level"].get<std::string>();
  }
  if (doc.contains("ppu")) {
    if (!doc["ppu"].is_number() || doc["ppu"].get<float>() <= 0) fail("\"ppu\" is not a positive number");
    out.ppu = doc["ppu"].get<float>();
  }
  auto list = doc.find("pieces");
  if (list == doc.end() || !list->is_array()) fail("no \"pieces\" list");
  if (list->empty()) fail("the \"pieces\" list is empty");
  std::map<std::string, int> seen;
  int index = 0;
  for (const auto& p : *list) {
    // Until the name is known, a piece is reported by its place in the list, counted from 0.
    const std::string at = "piece " + std::to_string(index++);
    if (!p.is_object()) fail(at + " is not an object");
    if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty())
      fail(at + " has no name");
    LevelPiece piece;
    piece.name = p["name"].get<std::string>();
    const std::string named = "piece \"" + piece.name + "\"";
    // The count is 0 on first sight and 1 on the second, which fails. Names must be unique because
    // BuildAuthoringObject looks pieces up by name.
    if (seen[piece.name]++) fail(named + " appears twice");
    if (!p.contains("file") || !p["file"].is_string() || p["file"].get<std::string>().empty())
      fail(named + " has no picture file");
    piece.file = p["file"].get<std::string>();
    // The file is joined to the pictures folder, so separators and ".." are refused to keep it
    // inside. A name like "a..b.png" is refused too.
    if (piece.file.find('/') != std::string::npos || piece.file.find('\\') != std::string::npos ||
        piece.file.find("..") != std::string::npos)
      fail(named + ": the picture file \"" + piece.file + "\" must be a plain file name");
    if (!p.contains("position") || !ReadVec2(p["position"], piece.position)) fail(named + " has no position [x, y]");
    if (!p.contains("outline") || !p["outline"].is_array()) fail(named + " has no outline");
    for (const auto& pt : p["outline"]) {
      engine::Vec2 v;
      if (!ReadVec2(pt, v)) fail(named + ": an outline point is not [x, y]");
      piece.outline.push_back(v);
    }
    // Fewer than three points enclose no area for the cell's collider.
    if (piece.outline.size() < 3) fail(named + ": the outline has fewer than three points");
    if (!picturesDir.empty() && !engine::files::Exists(engine::files::Join(picturesDir, piece.file)))
      fail(named + ": the picture " + engine::files::Join(picturesDir, piece.file) + " is missing");
    out.pieces.push_back(std::move(piece));
  }
  return out;
}

ParseLevelCells MakeParser(const std::string& style) {
  ParseLevelCells parser;
  auto& store = TypeAssetStore::Get();
  // All three styles are resolved, not just the wanted one, because the parser picks palette and
  // naming by comparing typeStyle with these pointers. An asset that resolves to null is skipped,
  // so its style ends as unknown.
  parser.typeStyleWood = store.Resolve<TypeStyle>(TypesStyles::kGroup, "STYLE_WOOD");
  parser.typeStyleSteam = store.Resolve<TypeStyle>(TypesStyles::kGroup, "STYLE_STEAM");
  parser.typeStyleNeon = store.Resolve<TypeStyle>(TypesStyles::kGroup, "STYLE_NEON");
  for (TypeStyle* t : {parser.typeStyleWood, parser.typeStyleSteam, parser.typeStyleNeon})
    if (t && t->_text == style) parser.typeStyle = t;
  if (!parser.typeStyle) throw LevelCellError("unknown style \"" + style + "\" (wood, steam or neon)");
  return parser;
}

std::unique_ptr<AuthoringNode> BuildAuthoringObject(const LevelPieces& pieces, const ParseLevelCells& parser) {
  auto root = std::make_unique<AuthoringNode>("level_authoring");
  AuthoringNode* group = root->AddChild("group");
  AuthoringNode* back = root->AddChild("back");
  std::map<std::string, const LevelPiece*> byName;
  for (const LevelPiece& p : pieces.pieces) {
    AuthoringNode* n = group->AddChild(p.name);
    n->localPosition = {p.position.x, p.position.y, 0};
    // The sprite is a resource path without extension. pieces.folder must already be set:
    // ReadLevelPieces leaves it empty and MakeLevelCells fills it in.
    n->AddComponent("SpriteRenderer").fields["sprite"] = pieces.folder + "/" + Stem(p.file);
    byName[p.name] = &p;
  }
  // One detection node per cell, in the order the parse will make the cells.
  const std::vector<SpriteColorCell> cells = ParseLevelCells::PairCells(parser.ParsePieces(*group));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SpriteColorCell& cell = cells[i];
    // The lookup finds an entry because the cells were made from these same pieces. The outline
    // comes from the unpainted piece; the painted one's outline is not used.
    const LevelPiece* piece = byName[cell.normal.name];
    AuthoringNode* holder = back->AddChild("back_" + std::to_string(i));
    holder->localPosition = cell.avaragePosition;
    // SetNodes looks these nodes up by name (node/node_Detection, detectionCollider,
    // spriteRenderer_Boom), so the names must match on both sides.
    AuthoringNode* detection = holder->AddChild("node")->AddChild("node_Detection");
    AuthoringNode* collider = detection->AddChild("detectionCollider");
    AuthoringComponent& polygon = collider->AddComponent("PolygonCollider2D");
    polygon.fields["isTrigger"] = true;
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const engine::Vec2& v : piece->outline) {
      // Outline points are in world units and become relative to the cell's centre: x 3.5 with the
      // centre at 3 gives 0.5.
      const engine::Vec2 local = v - engine::Vec2(cell.avaragePosition);
      // Rounded here because WriteTemplate rounds poses but copies component fields as they are.
      points.push_back({std::round(local.x * 1e4) / 1e4, std::round(local.y * 1e4) / 1e4});
    }
    // polygon must be filled before the next AddComponent on collider, which may move the
    // components and leave the reference dangling.
    polygon.fields["points"] = std::move(points);
    collider->AddComponent("ColliderDetectionColorCell");
    detection->AddChild("spriteRenderer_Boom")->AddComponent("SpriteRenderer");
  }
  return root;
}

LevelCellsResult MakeLevelCells(const std::string& assetsDir, const std::string& style, const std::string& level) {
  ParseLevelCells parser = MakeParser(style);
  const std::string folder = "pieces/" + style + "/level" + level;
  const std::string picturesDir = engine::files::Join(assetsDir, folder);
  const std::string listFile = engine::files::Join(picturesDir, "pieces.json");
  auto text = engine::files::ReadText(listFile);
  if (!text) throw LevelCellError(listFile + ": cannot be read");
  // With exceptions turned off, malformed text comes back as a discarded value, which is tested
  // next.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) throw LevelCellError(listFile + ": not valid JSON");

  LevelPieces pieces = ReadLevelPieces(doc, listFile, picturesDir);
  if (!pieces.style.empty() && pieces.style != style)
    throw LevelCellError(listFile + ": lists the pieces of style \"" + pieces.style + "\", not \"" + style + "\"");
  if (!pieces.level.empty() && pieces.level != level)
    throw LevelCellError(listFile + ": lists the pieces of level \"" + pieces.level + "\", not \"" + level + "\"");
  pieces.folder = folder;

  std::unique_ptr<AuthoringNode> authoring;
  try {
    authoring = BuildAuthoringObject(pieces, parser);
  } catch (const LevelCellError& e) {
    // The parser's messages name a piece or colour but not the list, so the file name is put in
    // front.
    throw LevelCellError(listFile + ": " + e.what());
  }
  // The parser holds a raw pointer into this tree, and transCells will lie inside it, so authoring
  // must outlive the WriteTemplate call.
  parser.transformTest = authoring.get();
  if (!parser.Test()) throw LevelCellError(listFile + ": " + parser.lastError);
  if (!parser.SetNodes()) throw LevelCellError(listFile + ": " + parser.lastError);

  LevelCellsResult result;
  // Only the cells root is written. The "group" and "back" helpers stay behind, which works
  // because SetNodes has put copies of the detection nodes into the cells.
  result.templateDoc = WriteTemplate(*parser.transCells);
  result.outputFile = "styles/" + style + "/levels_cells/level" + level + "_cells.json";
  result.cellCount = static_cast<int>(parser.transCells->childCount());
  // 100 is the default scale, so other values alone need a settings file, with one entry per
  // picture keyed by its name without extension.
  if (pieces.ppu != 100.0f) {
    result.spriteSettingsFile = folder + "/.sprites.json";
    for (const LevelPiece& p : pieces.pieces) result.spriteSettings[Stem(p.file)]["pixelsPerUnit"] = pieces.ppu;
  }
  return result;
}

bool WriteLevelCells(const std::string& assetsDir, const LevelCellsResult& result) {
  const std::string out = engine::files::Join(assetsDir, result.outputFile);
  if (!engine::files::MakeDirs(engine::files::ParentDir(out))) {
    engine::LogError(out + ": cannot make its folder");
    return false;
  }
  // The template goes first; if the settings file then fails, the result is false but the new
  // template stays on disk.
  if (!engine::files::WriteAtomic(out, result.templateDoc.dump(1) + "\n")) return false;
  if (!result.spriteSettingsFile.empty()) {
    const std::string settings = engine::files::Join(assetsDir, result.spriteSettingsFile);
    if (!engine::files::WriteAtomic(settings, result.spriteSettings.dump(1) + "\n")) return false;
  }
  return true;
}
