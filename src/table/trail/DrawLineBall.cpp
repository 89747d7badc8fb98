// The trail's view of the ball: where it is, its paint colour, and showing the trail's
// colour on it.
#include "engine/core/Node.h"
#include "table/ball/BallController.h"
#include "table/trail/DrawLine.h"

void DrawLine::TakeBall(BallController* ball) { ballController = ball; }

engine::Vec3 DrawLine::BallPosition() const {
  BallController* ball = ballController.Get();
  return ball && ball->node() ? ball->node()->position() : lastPosition;
}

engine::Color DrawLine::BallColor() const {
  BallController* ball = ballController.Get();
  return ball ? ball->colorBall : currentColor;
}

void DrawLine::ShowColorOnBall(const engine::Color& c) {
  if (BallController* ball = ballController.Get()) ball->SetColorByLine(c);
}
