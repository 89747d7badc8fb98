/*
 * Keeps a list of digit sprites and cross-fades between them; active and index_active change
 * together in SetNumber.
 */
#include "table/objects/SteamTimerNumbers.h"

#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/TableObjectSupport.h"

void SteamTimerNumbers::ReadFields(engine::FieldReader& f) {
  listNumbers.clear();
  for (engine::SpriteRenderer* s : f.ComponentRefList<engine::SpriteRenderer>("listNumbers"))
    listNumbers.emplace_back(s);
}

// Only the digit shown is visible; the others wait at alpha 0 to fade in.
void SteamTimerNumbers::Start() {
  for (auto& s : listNumbers)
    if (s && s.Get() != active.Get()) table_objects::SetAlpha(s.Get(), 0.0f);
}

void SteamTimerNumbers::SetNumber(int number) {
  // Repeating the shown digit must not restart its fade. The initial -1 matches no digit, so a
  // first 0 is still shown.
  if (number == index_active) return;
  if (engine::SpriteRenderer* shown = active.Get()) {
    // Stops a fade-in still running, which would otherwise compete with the fade-out for the same
    // alpha.
    engine::KillTweensOf(shown);
    table_objects::FadeSprite(shown, 0.0f, kFadeTime, engine::Ease::InCirc);
  }
  index_active = number;
  // With ten sprites, 10 or -2 gives null: the old digit fades out and nothing replaces it.
  active = number >= 0 && number < static_cast<int>(listNumbers.size()) ? listNumbers[number].Get() : nullptr;
  if (engine::SpriteRenderer* next = active.Get()) {
    engine::KillTweensOf(next);
    table_objects::FadeSprite(next, 1.0f, kFadeTime, engine::Ease::OutCirc);
  }
}
