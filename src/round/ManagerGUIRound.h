#pragma once
// The round's view of the game scene's GUI controller: every call goes to the
// ManagerGUI it was made with, and stops quietly once that controller is destroyed.
#include "engine/core/Object.h"
#include "round/RoundGui.h"

class ManagerGUI;

class ManagerGUIRound : public RoundGui {
 public:
  explicit ManagerGUIRound(ManagerGUI* managerGUI);

  ManagerGUI* managerGUI() const { return gui_.Get(); }

  bool IsAlive() const override { return gui_.Get() != nullptr; }
  void Init() override;
  void OpenWindow(TypeWindow* typeWindow) override;
  void Hide() override;
  void SetIndicationCountBall(bool isShow, int count = 3) override;
  void SetIndicationSteamTimes(bool isShow) override;
  void SetTutorHand(bool isShow, engine::Vec2 pull = {0, -1.5f}) override;
  void OneTap(bool value) override;
  WindowGUI* second_window() const override;

 private:
  engine::Ref<ManagerGUI> gui_;
};
