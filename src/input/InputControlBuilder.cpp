/*
 * Sets up the in-game input surfaces under a UI node, either in code or from an authored template.
 * BuildInputControl creates nodes from parent to child, because the children are stretched or
 * centred against their parent, then fills in the component references. The controller is added
 * after both surfaces exist, so its Init finds them to subscribe to. Both routes hand back the
 * controller, or null when there is nothing to return.
 */
#include "input/InputControlBuilder.h"

#include <memory>
#include <string>

#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "input/DesktopInput.h"
#include "input/InputComponents.h"
#include "input/InputControl.h"
#include "input/Joystick.h"
#include "input/LookPad.h"
#include "input/Touch.h"

namespace {

// The offsets are zeroed after the anchors are set because they are measured from them; the rect
// then follows the parent's size.
engine::RectTransform* StretchedChild(const std::string& name, engine::Node* parent) {
  engine::Node* n = engine::Node::Create(name, parent);
  Library::SetParentPrototype(n, parent);
  engine::RectTransform* r = engine::EnsureRect(n);
  Library::SetAnchor(r, AnchorPresets::StretchAll);
  Library::SetOffsetZero(r);
  return r;
}

// The anchors meet at one point, so the size delta is the whole size: 170 gives a square of 170 by
// 170 units.
engine::RectTransform* CentredChild(const std::string& name, engine::Node* parent, float size) {
  engine::Node* n = engine::Node::Create(name, parent);
  Library::SetParentPrototype(n, parent);
  engine::RectTransform* r = engine::EnsureRect(n);
  Library::SetAnchor(r, AnchorPresets::MiddleCenter);
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta({size, size});
  return r;
}

// A picture that never takes pointers: the joystick's parts only show where it is.
engine::UIImage* Picture(engine::RectTransform* r, const char* sprite, engine::Color color) {
  auto* image = r->node()->AddComponent<engine::UIImage>();
  // A null or empty path leaves the image without a sprite; the band relies on this to be a plain
  // tinted rectangle.
  if (sprite && *sprite) image->sprite = engine::Resources::Get().LoadOptional<engine::Sprite>(sprite);
  image->color = color;
  image->raycastTarget = false;
  return image;
}

}  // namespace

InputControl* BuildInputControl(engine::Node* parent, const InputControlLook& look) {
  if (!parent) return nullptr;
  engine::RectTransform* controlRect = StretchedChild("InputControl", parent);
  engine::Node* controlNode = controlRect->node();

  // The joystick: its area catches presses over the whole screen.
  engine::RectTransform* area = StretchedChild("Joystick", controlNode);
  auto* catcher = area->node()->AddComponent<engine::UIImage>();
  catcher->color = engine::Color(1, 1, 1, 0);
  auto* joyGroup = area->node()->AddComponent<engine::CanvasGroup>();
  // Base, band and knob all sit under this group, so the joystick shows or hides them by animating
  // this one alpha.
  joyGroup->alpha = 0;
  engine::RectTransform* root = CentredChild("root", area->node(), look.baseSize);
  Picture(root, "gui/sprites/glow", engine::Color(1, 1, 1, 0.55f));
  engine::RectTransform* stretch = CentredChild("stretch", root->node(), 30);
  Picture(stretch, nullptr, engine::Color(1, 1, 1, 0.45f));
  // Comes after the band among root's children, so the knob is drawn over it.
  engine::RectTransform* stick = CentredChild("stick", root->node(), look.knobSize);
  Picture(stick, "gui/sprites/glow", engine::Color(1, 1, 1, 1));

  auto* joystick = area->node()->AddComponent<Joystick>();
  joystick->area = area;
  joystick->root = root;
  joystick->stick = stick;
  joystick->stretch = stretch;
  joystick->canvasGroup = joyGroup;
  joystick->dragRadius = look.dragRadius;
  // Needs canvasGroup to be assigned already, since it also writes the group's interaction flags.
  joystick->IsEnabled(false);
  joystick->Reset();

  // The touch area above it; only one of the two is enabled at a time.
  engine::RectTransform* touchRect = StretchedChild("Touch", controlNode);
  auto* touchGroup = touchRect->node()->AddComponent<engine::CanvasGroup>();
  auto* touch = touchRect->node()->AddComponent<Touch>();
  touch->canvasGroup = touchGroup;
  // Creates the image and the listeners right away; the later call from Start then returns at
  // once.
  touch->Init();
  // Touch's own enabled flag already starts false, so only the group has to be brought in line
  // with it.
  touchGroup->interactable = false;
  touchGroup->blocksRaycasts = false;

  if (look.withLookPad) {
    engine::RectTransform* pad = StretchedChild("LookPad", controlNode);
    // The pad's image takes pointers over the whole parent and would cover the joystick and the
    // touch area if it stayed the last sibling.
    pad->node()->SetSiblingIndex(0);  // under the other two
    pad->node()->AddComponent<LookPad>()->Init();
  }

  auto* control = controlNode->AddComponent<InputControl>();
  control->joystick = joystick;
  control->touch = touch;
  // Must follow the two assignments above, as it subscribes to whatever surfaces are set by now.
  control->Init();
  controlNode->AddComponent<DesktopInput>();
  return control;
}

InputControl* InstantiateInputControl(engine::Node* parent, const char* path) {
  RegisterInputComponents();
  auto t = engine::Resources::Get().Load<engine::Template>(path ? path : kInputControlTemplate);
  engine::Node* n = engine::Instantiate(t, parent);
  if (!n) return nullptr;
  InputControl* control = n->GetComponent<InputControl>();
  if (!control) {
    engine::LogError(std::string(path) + ": the template has no InputControl on its root");
    return nullptr;
  }
  // The controller subscribes once per surface, so the call it makes again at start adds no second
  // subscription.
  control->Init();
  return control;
}
