/*
 * Narrows the ball's trigger exits down to flipper hits by checking the layer first and then the
 * flipper state held in the Model.
 */
#include "table/ball/DetectionWallSound.h"

#include "achievements/AchievementsManager.h"
#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "table/ball/BallController.h"

void DetectionWallSound::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || other->node()->layer() != BallController::kLayerFlipperWatch) return;
  Core* core = Core::Q();
  Model* model = core ? core->Model : nullptr;
  // One swinging flipper is enough; with no Core or Model the exit is not counted.
  if (!model || !(model->isLeftFlipperProcess || model->isRightFlipperProcess)) return;
  AchievementsManager::AddLevel(kAchievementId, 1);
}
