/*
 * Forwards the round's GUI requests to a ManagerGUI it does not own, looking the controller up
 * afresh on each call so that a destroyed one turns the call into a no-op.
 */
#include "round/ManagerGUIRound.h"

#include "gui/ManagerGUI.h"
#include "gui/WindowGUI.h"

ManagerGUIRound::ManagerGUIRound(ManagerGUI* managerGUI) : gui_(managerGUI) {}

void ManagerGUIRound::Init() {
  if (ManagerGUI* g = gui_.Get()) g->Init();
}
void ManagerGUIRound::OpenWindow(TypeWindow* typeWindow) {
  if (ManagerGUI* g = gui_.Get()) g->OpenWindow(typeWindow);
}
void ManagerGUIRound::Hide() {
  if (ManagerGUI* g = gui_.Get()) g->Hide();
}
void ManagerGUIRound::SetIndicationCountBall(bool isShow, int count) {
  if (ManagerGUI* g = gui_.Get()) g->SetIndicationCountBall(isShow, count);
}
void ManagerGUIRound::SetIndicationSteamTimes(bool isShow) {
  if (ManagerGUI* g = gui_.Get()) g->SetIndicationSteamTimes(isShow);
}
void ManagerGUIRound::SetTutorHand(bool isShow, engine::Vec2 pull) {
  if (ManagerGUI* g = gui_.Get()) g->SetTutorHand(isShow, pull);
}
void ManagerGUIRound::OneTap(bool value) {
  if (ManagerGUI* g = gui_.Get()) g->OneTap(value);
}
// Null can mean an empty popup slot or a destroyed controller; IsAlive tells the two apart.
WindowGUI* ManagerGUIRound::second_window() const {
  ManagerGUI* g = gui_.Get();
  return g ? g->second_window.Get() : nullptr;
}
