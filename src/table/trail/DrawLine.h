#pragma once
// The ball's paint trail: a series of line strokes in world space that stay on the
// table. A trail keeps full colour for 8 units of ball travel, then fades out over 4
// more units in short segments and ends, telling the ball to stop painting. Rolling over
// visible paint restarts the full colour; a change of the ball's colour starts a new
// stroke.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}
class BallController;

enum class TypeDrawLine { None = 0, Base = 1, Fade = 2, NeedUpdate = 3 };

class DrawLine : public engine::Component {
 public:
  static constexpr float DISTANCE_FADE_LINE = 4.0f;
  static constexpr float DISTANCE_LIMIT_CONSTANT_ALPHA_LINE = 8.0f;
  // A full-colour stroke holds at most this many points before the next one starts.
  static constexpr int kMaxStrokePoints = 200;

  std::vector<engine::Ref<engine::LineRenderer>> lines;
  std::vector<engine::Vec3> pointsList;
  engine::Vec3 cursor{0, 0, 0};
  engine::Ref<BallController> ballController;
  float MAGIC_SCALE = 0.008802817f;
  engine::Event<> eventCompleteDrawLine;
  int _baseOrderIndex = 81;
  engine::Color lastColor = engine::Color::White();
  engine::Color currentColor{0, 1, 0, 1};
  float width = 0.02f;
  float Distance = 0.0f;
  engine::Vec3 lastPosition{0, 0, 0};
  float checkDistanceEpsilon = 0.0f;
  bool isSumEpsilonDistance = false;
  float lastFadeLine = 0.0f;
  bool isNewLineDraw = true;

  // Made as a child of the table: takes its uniform scale.
  void Init(engine::Component* parent);

  TypeDrawLine typeDrawLine() const { return _typeDrawLine; }
  void typeDrawLine(TypeDrawLine value);
  const engine::Color& currentColorLine() const { return _currentColorLine; }
  // Stores the colour and shows it on the ball.
  void currentColorLine(const engine::Color& c);
  // True when the ball has not moved since the last update (advances the phase).
  bool IsAreaSmallValues();

  // One frame of a painting ball.
  void UpdateStart(BallController* ball);
  // The ball is over visible paint this frame (the arguments are not used: the ball's
  // own colour counts).
  void NewPaintOnBall(bool isArea, engine::Color color);
  void ActionOnEventUpperOrderPaint();
  // A new ball: the trail ends.
  void ResetDrawLine();
  // Fades every stroke out over the seconds (the picture is complete and reads without
  // the trails over it); the trail stops drawing.
  void FadeOutAll(float seconds);

  // The newest stroke, or null.
  engine::LineRenderer* NewestLine() const;

  // Two paint colours are the same when their RGBA difference is negligible.
  static bool SameColor(const engine::Color& a, const engine::Color& b);

 private:
  void LineNew();
  void SetNewLine();
  void LineContinue();
  void SetFadeLine();
  engine::LineRenderer* MakeStroke(bool fullColour);
  engine::Vec3 BallPoint() const;  // the ball's position with z = 0

  // Access to the ball (kept apart from the trail's rules).
  void TakeBall(BallController* ball);
  engine::Vec3 BallPosition() const;
  engine::Color BallColor() const;
  void ShowColorOnBall(const engine::Color& c);

  TypeDrawLine _typeDrawLine = TypeDrawLine::None;
  engine::Color _currentColorLine{0, 1, 0, 1};
  // lastPosition belongs to a trail that has ended (or none has run yet): the next
  // sample takes the ball's position without counting the jump as travel.
  bool lastPositionStale_ = true;
};
