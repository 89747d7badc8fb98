/*
 * Resolves one JSON recipe into finished sprite jobs. The text is parsed, the palette is copied,
 * and in a sprite recipe each entry runs through ExpandUses, is laid over its base if it names
 * one, and becomes a job unless it is abstract. Entries are handled in document order, so a base
 * is already complete when a later sprite needs it. The jobs leave here without their palette and
 * ctx pointers; main.cpp sets these after loading.
 */
#include "Recipe.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cg {

nlohmann::json ExpandUses(const nlohmann::json& j, const nlohmann::json& defs, int depth) {
  // Only a step into a definition raises depth, plain nesting does not, so a definition that uses
  // itself ends here instead of exhausting the stack.
  if (depth > 32) throw std::runtime_error("\"use\" nests too deep (a definition uses itself?)");
  if (j.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : j) out.push_back(ExpandUses(e, defs, depth));
    return out;
  }
  if (!j.is_object()) return j;
  nlohmann::json out = nlohmann::json::object();
  if (j.contains("use")) {
    std::vector<std::string> names;
    if (j["use"].is_string()) names.push_back(j["use"].get<std::string>());
    else
      for (const auto& n : j["use"]) names.push_back(n.get<std::string>());
    for (const std::string& n : names) {
      if (!defs.contains(n)) throw std::runtime_error("\"use\" of unknown definition '" + n + "'");
      // Later names win over earlier ones. merge_patch merges objects key by key, replaces arrays
      // whole and drops a key whose new value is null.
      out.merge_patch(ExpandUses(defs[n], defs, depth + 1));
    }
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "use") continue;
    nlohmann::json v = ExpandUses(it.value(), defs, depth);
    // The object's own keys win, and nested objects merge: {"x":1,"y":2} from a definition under
    // an own {"y":3} gives {"x":1,"y":3}.
    if (out.contains(it.key()) && out[it.key()].is_object() && v.is_object()) out[it.key()].merge_patch(v);
    else out[it.key()] = v;
  }
  return out;
}

void LoadRecipe(const std::string& path, RecipeFile& rf) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  rf.path = path;
  rf.doc = nlohmann::json::parse(ss.str(), nullptr, false, true);
  if (rf.doc.is_discarded() || !rf.doc.is_object()) throw std::runtime_error(path + ": not a JSON object");
  try {
    rf.kind = rf.doc.value("kind", std::string("sprites"));
    if (rf.doc.contains("palette"))
      for (auto it = rf.doc["palette"].begin(); it != rf.doc["palette"].end(); ++it) rf.palette[it.key()] = it.value();
    if (rf.kind != "sprites") return;
    const nlohmann::json defs = rf.doc.value("defs", nlohmann::json::object());
    if (rf.doc.contains("frame_outline")) {
      // The playable field in canvas pixels: the walls, then the drain back to the start.
      const auto& fo = rf.doc["frame_outline"];
      const float ppu = fo.value("ppu", 100.f);
      // Field units are centred with y up, canvas pixels start at the top left: with ppu 100 and a
      // 10 by 20 field, point [1, 2] lands on (600, 800).
      const float cw = fo.at("field_size")[0].get<float>() * ppu, ch = fo.at("field_size")[1].get<float>() * ppu;
      for (const char* k : {"walls", "drain"})
        for (const auto& p : fo.at(k))
          rf.ctx.tableField.push_back({cw / 2 + p[0].get<float>() * ppu, ch / 2 - p[1].get<float>() * ppu});
    }
    const std::string output = rf.doc.at("output").get<std::string>();
    const unsigned seed = rf.doc.value("seed", 1u);
    std::map<std::string, nlohmann::json> byName;
    for (const auto& raw : rf.doc.at("sprites")) {
      nlohmann::json s = ExpandUses(raw, defs);
      const std::string name = s.at("name").get<std::string>();
      if (byName.count(name)) throw std::runtime_error("sprite '" + name + "' appears twice");
      if (s.contains("base")) {
        const std::string base = s["base"].get<std::string>();
        auto it = byName.find(base);
        if (it == byName.end())
          throw std::runtime_error("sprite '" + name + "': base '" + base + "' must come earlier");
        nlohmann::json merged = it->second;
        // Without this, each child of an abstract base would be skipped as abstract too.
        merged.erase("abstract");
        nlohmann::json layers = merged.value("layers", nlohmann::json::array());
        if (s.contains("layers"))
          for (const auto& l : s["layers"]) layers.push_back(l);
        if (s.value("replace_layers", false)) layers = s["layers"];
        for (auto kv = s.begin(); kv != s.end(); ++kv)
          if (kv.key() != "layers" && kv.key() != "base") merged[kv.key()] = kv.value();
        merged["layers"] = layers;
        s = merged;
      }
      byName[name] = s;
      if (s.value("abstract", false)) continue;
      SpriteJob job;
      job.name = name;
      const std::string sub = s.value("folder", std::string());
      job.folder = sub.empty() ? output : output + "/" + sub;
      job.recipe = s;
      job.source = path;
      // The default counts jobs, not entries: with file seed 1 the third job gets 1 + 2 * 101 =
      // 203. Inserting a sprite therefore shifts the seeds of later ones that set none.
      job.seed = s.value("seed", seed + static_cast<unsigned>(rf.jobs.size()) * 101u);
      rf.jobs.push_back(std::move(job));
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace cg
