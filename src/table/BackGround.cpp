/*
 * Scales the background node by the level scale and adds a renderer showing the first picture
 * found: the backSprite override, then the current palette's picture, then the style's resource.
 * With no picture the renderer is still added and ordered, but gets no sprite.
 */
#include "table/BackGround.h"

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/PaletteStyle.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/io/Resources.h"
#include "table/Level.h"

void BackGround::Init(Level*) {
  Core* core = Core::Q();
  const float scaleLevel = core && core->Data ? core->Data->SCALE_LEVEL : 0.366f;
  node()->SetLocalScale(node()->localScale() * scaleLevel);

  std::shared_ptr<engine::Sprite> picture = backSprite ? backSprite() : nullptr;
  if (!picture && core && core->Model)
    if (PaletteStyle* palette = core->Model->currentPaletteStyle()) picture = palette->backSprite;
  if (!picture && core && core->Model) {
    engine::EnsureSpriteLoader();
    picture = engine::Resources::Get().LoadOptional<engine::Sprite>("styles/" + core->Model->current_style() +
                                                                    "/sprites/background");
  }
  auto* sprite = node()->AddComponent<engine::SpriteRenderer>();
  if (picture && scaleLevel > 0) {
    // The picture covers the field at the table's own scale: the node's level scale is
    // undone in the picture's pixels per unit.
    auto fitted = std::make_shared<engine::Sprite>(*picture);
    // At scale 0.366, 100 pixels per unit become 36.6, so the picture grows by as much as the node
    // shrinks it. The change goes into a copy because the original picture may be shared.
    fitted->pixelsPerUnit = picture->pixelsPerUnit * scaleLevel;
    sprite->sprite = fitted;
  }
  sprite->sortingOrder = core && core->Data ? core->Data->ordersLayers.ORDER_BACKGROUND : 0;
  spriteRenderer = sprite;
}
