/*
 * Routes the painted picture's requests to the loaded table parts and the game links, with
 * replacement functions taking precedence for blots and achievements. The two material methods
 * work as a pair: a sprite is clipped by the masks whose group number equals its own, so both
 * sides must be given the same id.
 */
#include "table/cells/CellServices.h"

#include "core/Material.h"
#include "core/GameLinks.h"
#include "engine/core/Node.h"
#include "engine/io/Template.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "table/LevelLoading.h"

std::vector<std::shared_ptr<engine::Template>> CellServices::GetBolts() {
  if (boltsSource) return boltsSource();
  level_loading::TableParts* parts = level_loading::Parts();
  return parts ? parts->GetBolts() : std::vector<std::shared_ptr<engine::Template>>{};
}

void CellServices::ApplyBoltMaterial(engine::SpriteRenderer* sprite, int id) {
  if (!sprite) return;
  // The loader's clipped material for the group; its "_ClippingGroup" names the masks.
  level_loading::TableParts* parts = level_loading::Parts();
  const std::shared_ptr<Material> material = parts ? parts->GetMaterialBolt(id) : nullptr;
  sprite->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  // Without a material the id itself is the group, the same fallback the stencil side uses, so the
  // two still match.
  sprite->maskGroup = material ? material->GetInt(Material::kClippingGroup, id) : id;
}

void CellServices::ApplyStencilMaterial(engine::Node* maskNode, int id) {
  if (!maskNode) return;
  level_loading::TableParts* parts = level_loading::Parts();
  const std::shared_ptr<Material> material = parts ? parts->GetMaterialStencil(id) : nullptr;
  auto* renderer = maskNode->GetComponent<engine::SpriteRenderer>();
  auto* mask = maskNode->GetComponent<engine::SpriteMask>();
  // Reusing an existing mask keeps repeated calls from stacking components on the node.
  if (!mask) mask = maskNode->AddComponent<engine::SpriteMask>();
  mask->groupId = material ? material->GetInt(Material::kClippingGroup, id) : id;
  if (renderer) {
    // The mask takes the renderer's picture as its shape unless it already has one, so clipping
    // does not depend on the renderer staying enabled.
    if (!mask->sprite) mask->sprite = renderer->sprite;
    // "_ShowSprite" 0: the stencil only clips, its own picture is not shown.
    const bool show = material && material->GetFloat(Material::kShowSprite, 0.0f) != 0.0f;
    renderer->SetEnabled(show);
  }
}

void CellServices::AddAchievementLevel(const std::string& id, float value) {
  if (achievementSink) {
    achievementSink(id, value);
    return;
  }
  game_links::AchievementAdd(id, value);
}
