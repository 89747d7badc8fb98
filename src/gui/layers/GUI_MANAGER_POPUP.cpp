/*
 * Drives the dialog layer with two sequences, one that dims the screen and grows the window area,
 * and one that undoes both. OpenDialog and CloseDialog tie a loader window to the caller's slot
 * and flag, then leave the animation to ShowWindow and HideWindow. The canvas group is switched on
 * at the start of the show sequence and off at the end of the hide sequence, so the layer stays
 * visible while the dialog shrinks.
 */
#include "gui/layers/GUI_MANAGER_POPUP.h"

#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "gui/GUILoader.h"
#include "gui/GuiSupport.h"
#include "gui/WindowGUI.h"
#include "gui/layers/GroupFade.h"

using engine::Ease;

void GUI_MANAGER_POPUP::Init() { InitLayer(&OrdersLayers::ORDER_GUI_POPUP); }

void GUI_MANAGER_POPUP::Show() {
  if (canvas && cg) gui::SetGroup(cg, true, true, 1);
}

void GUI_MANAGER_POPUP::Hide() {
  if (canvas && cg) gui::SetGroup(cg, false, false, 0);
}

void GUI_MANAGER_POPUP::StopAnimations() {
  engine::KillAndReset(seqShow);
  engine::KillAndReset(seqHide);
  gui::StopTweens(blackScreenImage);
  if (area) engine::KillTweensOf(area->node());
}

void GUI_MANAGER_POPUP::ShowWindow(WindowGUI* w) {
  if (!w) return;
  engine::KillAndReset(seqShow);
  engine::KillAndReset(seqHide);
  engine::Node* holder = area ? area->node() : node();
  Library::SetParentPrototype(w->node(), holder);
  w->SetRect();
  w->node()->SetLocalPosition({0, kDialogLift, 0});
  StopAnimations();
  // Set after the running tweens are stopped, so a half-finished shrink cannot write over it. A
  // dialog opened in the middle of a hide therefore grows from zero as well.
  if (area) area->node()->SetLocalScale(engine::Vec3(0));

  engine::Ref<GUI_MANAGER_POPUP> self(this);
  seqShow = engine::NewSequence(world());
  seqShow->SetTarget(this);
  seqShow->AppendCallback([self] {
    if (GUI_MANAGER_POPUP* p = self.Get()) p->Show();
  });
  seqShow->Append(gui::Fade(blackScreenImage, kDimAlpha, kShowDimTime, Ease::OutCubic));
  engine::TweenPtr grow = engine::DoScale(area ? area->node() : nullptr, 1.0f, kShowGrowTime);
  grow->SetEase(Ease::OutQuart);
  // Joined, not appended: the 0.1 s fade and the 0.4 s growth start together, and the sequence
  // lasts as long as the growth.
  seqShow->Join(grow);
}

void GUI_MANAGER_POPUP::HideWindow() {
  StopAnimations();
  engine::Ref<GUI_MANAGER_POPUP> self(this);
  seqHide = engine::NewSequence(world());
  seqHide->SetTarget(this);
  seqHide->Append(gui::Fade(blackScreenImage, 0.0f, kHideDimTime, Ease::Linear));
  engine::TweenPtr shrink = engine::DoScale(area ? area->node() : nullptr, 0.0f, kHideShrinkTime);
  shrink->SetEase(Ease::InQuart);
  seqHide->Join(shrink);
  // Appended behind the joined pair, so the group goes off after the 0.2 s shrink and not after
  // the 0.05 s fade.
  seqHide->AppendCallback([self] {
    if (GUI_MANAGER_POPUP* p = self.Get()) p->Hide();
  });
}

void GUI_MANAGER_POPUP::OnDestroy() {
  engine::KillAndReset(seqHide);
  engine::KillAndReset(seqShow);
}

void GUI_MANAGER_POPUP::ReadFields(engine::FieldReader& f) {
  GuiLayer::ReadFields(f);
  area = f.ComponentRef<engine::RectTransform>("area");
  blackScreenImage = f.ComponentRef<engine::UIImage>("blackScreenImage");
}

void GUI_MANAGER_POPUP::CloseDialog(GUI_MANAGER_POPUP* layer, engine::Ref<WindowGUI>& slot, bool& opened) {
  WindowGUI* w = WindowGUI::Live(slot);
  if (!w && !opened) return;
  opened = false;
  if (w && w->typeWindow)
    if (GUILoader* loader = GUILoader::Q()) loader->HideWindow(w->typeWindow);
  if (layer) layer->HideWindow();
  slot.Reset();
}

WindowGUI* GUI_MANAGER_POPUP::OpenDialog(GUI_MANAGER_POPUP* layer, engine::Ref<WindowGUI>& slot, TypeWindow* t,
                                         bool& opened) {
  if (WindowGUI::Live(slot)) return nullptr;
  GUILoader* loader = GUILoader::Q();
  WindowGUI* w = loader ? loader->GetWindow(t) : nullptr;
  // The slot and the flag are written only once there is a window, so a failed request leaves both
  // as they were.
  if (!w) return nullptr;
  if (layer) layer->ShowWindow(w);
  slot = w;
  opened = true;
  return w;
}
