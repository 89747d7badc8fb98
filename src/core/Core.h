#pragma once
// The start-up object: loads the configuration record, builds the model and the live
// persisted values, connects the model to the rewarded-video outcomes and to the
// achievements, and then steps the model once per frame in every scene. Reached through
// Core::Q(); lives on a node kept across scene loads.
#include <functional>
#include <memory>
#include <vector>

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/Singleton.h"

class Core : public Singleton<Core> {
 public:
  Core();
  ~Core() override;

  ::DataGameDefines* Data = nullptr;  // the configuration record
  ::Model* Model = nullptr;           // the game model

  // Does nothing itself; calling Core::Q()->Init() makes sure start-up has run.
  void Init() {}
  // Lights the achievements button when it showed "done".
  void UpdateAchiveState();
  // Recounts the open secret achievements, then UpdateAchiveState.
  void UpdateAchiveStateSecret();
  // Tells the balls value's listeners (the shop redraws when the selected ball changes).
  void UpdateCurrentBall(ValuesIndication* valuesIndication);

  void Update() override;
  void OnDestroy() override;

  // The resource name of the configuration record.
  static constexpr const char* kDataResource = "dataGameDefines";

 protected:
  void OnSingletonStart() override;

 private:
  std::unique_ptr<::DataGameDefines> data_;
  std::unique_ptr<::Model> model_;
  std::vector<std::function<void()>> unsubscribe_;
};

// The running game's model and configuration record, starting the core on first use
// (null only when it cannot start). The Live forms never start it, for code that runs
// while the process objects are being torn down.
::Model* GameModel();
::DataGameDefines* GameData();
::Model* LiveGameModel();
::DataGameDefines* LiveGameData();
