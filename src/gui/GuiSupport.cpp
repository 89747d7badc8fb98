/*
 * Gives GUI code short access to the game core, to type assets named in templates and to effects
 * on graphics. The four readers share ReadType and differ only in asset type and group. Tweens
 * made here are tied to the graphic or its node, which is how StopTweens finds them again.
 */
#include "gui/GuiSupport.h"

#include <string>

#include "core/Core.h"
#include "core/GameLinks.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/TypeAssetStore.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "services/WebPages.h"

namespace gui {

// The leading :: picks the global function; without it the name would mean this very function,
// which would call itself without end.
Model* GameModel() { return ::GameModel(); }

DataGameDefines* Data() { return ::GameData(); }

Model* LiveModel() { return LiveGameModel(); }

DataGameDefines* LiveData() { return LiveGameData(); }

void StopListening(const void* owner, std::initializer_list<IndicationMember> values) {
  Model* m = LiveModel();
  DataGameDefines* d = LiveData();
  if (!m || !d) return;
  // The member pointer picks one field out of the live configuration, so a caller can name a value
  // without holding a configuration itself.
  for (IndicationMember value : values) m->SetListerIndicationValueRemove(d->typesIndication.*value, owner);
}

namespace {
template <typename T>
T* ReadType(const engine::FieldReader& f, std::string_view field, const char* group) {
  const std::string ref = f.String(field);
  if (ref.empty()) return nullptr;
  // A '#' means the text carries its own group; the group argument serves only bare names such as
  // "STYLE_WOOD".
  if (ref.find('#') != std::string::npos) return TypeAssetStore::Get().Resolve<T>(ref);
  return TypeAssetStore::Get().Resolve<T>(group, ref);
}
}  // namespace

TypeButton* ReadButton(const engine::FieldReader& f, std::string_view field) {
  return ReadType<TypeButton>(f, field, TypesButtons::kGroup);
}
TypeStyle* ReadStyle(const engine::FieldReader& f, std::string_view field) {
  return ReadType<TypeStyle>(f, field, TypesStyles::kGroup);
}
TypeWindow* ReadWindow(const engine::FieldReader& f, std::string_view field) {
  return ReadType<TypeWindow>(f, field, TypesWindows::kGroup);
}
TypeIndicationValue* ReadIndication(const engine::FieldReader& f, std::string_view field) {
  return ReadType<TypeIndicationValue>(f, field, TypesIndication::kGroup);
}

void OpenStudioPage(const DataGameDefines& d) {
  game_links::AchievementSet("secret_3_market", 1);
  web_pages::Open(d.ANDROID_STUDIO_URL);
}

void OpenPrivacyPolicy(const DataGameDefines& d) {
  game_links::AchievementSet("secret_4_privacepol", 1);
  web_pages::Open(d.PRIVATE_POLICY);
}

void SetDrawn(engine::Graphic* g, bool on) {
  if (g) g->SetEnabled(on);
}

void SetAlpha(engine::Graphic* g, float alpha) {
  if (g) g->color.a = alpha;
}

engine::TweenPtr Fade(engine::Graphic* g, float alpha, float duration, engine::Ease ease) {
  engine::TweenPtr t;
  if (g)
    t = engine::DoFade([g] { return g->color; }, [g](const engine::Color& c) { g->color = c; }, alpha, duration, g);
  else t = engine::DoFloat([] { return 0.0f; }, [](float) {}, 0.0f, duration);
  t->SetEase(ease);
  return t;
}

engine::TweenPtr ScaleOf(engine::Graphic* g, float scale, float duration, engine::Ease ease) {
  engine::TweenPtr t = engine::DoScale(g ? g->node() : nullptr, scale, duration);
  t->SetEase(ease);
  return t;
}

void StopTweens(engine::Graphic* g) {
  if (!g) return;
  // Two calls are needed because Fade targets the graphic while ScaleOf works on its node.
  engine::KillTweensOf(g);
  engine::KillTweensOf(g->node());
}

}  // namespace gui
