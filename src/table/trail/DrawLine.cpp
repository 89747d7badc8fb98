/*
 * Draws the paint trail as a list of strokes that follow the ball. Each UpdateStart call starts a
 * new stroke if the ball's colour changed, then IsAreaSmallValues takes the ball's travel off
 * Distance and steps the phase from Base to Fade to None, and LineContinue draws. Base adds points
 * to the newest stroke, while Fade makes a separate two-point segment for each move. The end of a
 * trail fires eventCompleteDrawLine, and the next stroke then starts unconnected to the old ones.
 */
#include "table/trail/DrawLine.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Core.h"
#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/render/LineRenderer.h"

namespace {

constexpr float kStillEpsilon = 0.00001f;
// Alpha of a fading stroke per unit of travel left.
constexpr float kFadeAlphaPerUnit = 0.25f;
constexpr int kCornerVertices = 4;
constexpr int kCapVertices = 4;

}  // namespace

// The limit is on the squared difference, so it equals a distance of 0.00001. One 8-bit step in a
// single channel, 1/255, squares to about 0.000015 and already counts as another colour.
bool DrawLine::SameColor(const engine::Color& a, const engine::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void DrawLine::Init(engine::Component*) { node()->SetLocalScale(engine::Vec3(MAGIC_SCALE)); }

// Base and Fade refill Distance, so setting the current phase again restarts its travel. On None
// the event fires before _typeDrawLine changes, so listeners still read the previous phase.
void DrawLine::typeDrawLine(TypeDrawLine value) {
  switch (value) {
    case TypeDrawLine::None:
      eventCompleteDrawLine.Invoke();
      isNewLineDraw = true;
      lastPositionStale_ = true;
      break;
    case TypeDrawLine::Fade:
      Distance = DISTANCE_FADE_LINE;
      lastFadeLine = 1.0f;
      break;
    case TypeDrawLine::Base: Distance = DISTANCE_LIMIT_CONSTANT_ALPHA_LINE; break;
    case TypeDrawLine::NeedUpdate: break;
  }
  _typeDrawLine = value;
}

void DrawLine::currentColorLine(const engine::Color& c) {
  _currentColorLine = c;
  ShowColorOnBall(c);
}

engine::Vec3 DrawLine::BallPoint() const {
  engine::Vec3 p = BallPosition();
  p.z = 0.0f;
  return p;
}

engine::LineRenderer* DrawLine::NewestLine() const {
  // Refs to destroyed strokes stay in the list and are skipped, so the result may be older than
  // the last entry.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (engine::LineRenderer* l = it->Get()) return l;
  return nullptr;
}

void DrawLine::UpdateStart(BallController* ball) {
  if (!ballController) {
    if (!ball) return;
    // The phase is set before LineNew because SetNewLine chooses the stroke's colours by it.
    typeDrawLine(TypeDrawLine::Base);
    TakeBall(ball);
    currentColor = BallColor();
    LineNew();
  }
  if (!SameColor(currentColor, BallColor())) {
    typeDrawLine(TypeDrawLine::Base);
    lastColor = currentColor;
    currentColor = BallColor();
    LineNew();
  }
  // This call must run once per update: it moves lastPosition and spends Distance, so a second
  // call would measure no travel.
  if (!IsAreaSmallValues()) LineContinue();
}

void DrawLine::NewPaintOnBall(bool, engine::Color) {
  if (!ballController) return;
  if (SameColor(currentColor, BallColor())) {
    // With the same colour, a Base trail just gets its full distance back and keeps its stroke; a
    // fading or ended one needs a new stroke.
    const TypeDrawLine was = _typeDrawLine;
    typeDrawLine(TypeDrawLine::Base);
    if (was == TypeDrawLine::Base) return;
  } else {
    typeDrawLine(TypeDrawLine::Base);
    // The order is raised before LineNew, since MakeStroke copies it into the new stroke, which
    // then draws above the earlier paint.
    if (Model* model = GameModel()) model->current_order_color_paint += 1;
  }
  lastColor = currentColor;
  currentColor = BallColor();
  LineNew();
}

void DrawLine::ActionOnEventUpperOrderPaint() {
  if (Model* model = GameModel()) model->current_order_color_paint += 1;
}

void DrawLine::ResetDrawLine() {
  eventCompleteDrawLine.Invoke();
  isNewLineDraw = true;
  _typeDrawLine = TypeDrawLine::None;
  lastPositionStale_ = true;
}

void DrawLine::FadeOutAll(float seconds) {
  ResetDrawLine();
  for (const auto& ref : lines) {
    engine::LineRenderer* line = ref.Get();
    if (!line) continue;
    // The factor is applied to these original colours, so it does not compound: alpha 0.8 at k =
    // 0.5 gives 0.4.
    const engine::Color start = line->startColor, end = line->endColor;
    engine::Ref<engine::LineRenderer> held(line);
    auto fade = std::make_shared<float>(1.0f);
    engine::TweenPtr t = engine::DoFloat([fade] { return *fade; },
                                         [held, fade, start, end](float k) {
                                           *fade = k;
                                           engine::LineRenderer* l = held.Get();
                                           if (!l) return;
                                           engine::Color a = start, b = end;
                                           a.a *= k;
                                           b.a *= k;
                                           l->SetColors(a, b);
                                         },
                                         0.0f, seconds);
    t->SetTarget(line);
  }
}

bool DrawLine::IsAreaSmallValues() {
  const engine::Vec3 position = BallPosition();
  if (lastPositionStale_) {
    // The ball's travel while no trail ran is not trail travel.
    lastPosition = position;
    lastPositionStale_ = false;
  }
  const float m = glm::length(position - lastPosition);
  lastPosition = position;

  Distance -= m;
  if (Distance <= 0.0f) {
    // Overshoot is dropped: with 0.05 left and a move of 0.12, the next phase still starts with
    // its full distance. One call advances at most one phase.
    Distance = 0.0f;
    if (_typeDrawLine == TypeDrawLine::Fade) typeDrawLine(TypeDrawLine::None);
    else if (_typeDrawLine == TypeDrawLine::Base) typeDrawLine(TypeDrawLine::Fade);
  }

  if (m < kStillEpsilon) {
    if (!isSumEpsilonDistance) {
      checkDistanceEpsilon = 0.0f;
      isSumEpsilonDistance = true;
    }
    // Tiny moves are summed so that a slow creep is still drawn: at 0.000004 per call the first
    // two return true, and the third reaches 0.000012 and returns false.
    checkDistanceEpsilon += m;
    if (checkDistanceEpsilon < kStillEpsilon) return true;
    checkDistanceEpsilon = 0.0f;
    isSumEpsilonDistance = false;
    return false;
  }
  if (isSumEpsilonDistance) {
    checkDistanceEpsilon = 0.0f;
    isSumEpsilonDistance = false;
  }
  return false;
}

engine::LineRenderer* DrawLine::MakeStroke(bool fullColour) {
  engine::Node* n = engine::Node::Create("line_" + std::to_string(lines.size()), node());
  Library::SetParentPrototype(n, node());
  auto* line = n->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = true;
  line->blendMode = engine::BlendMode::Alpha;
  line->SetWidth(width, width);
  line->numCornerVertices = kCornerVertices;
  // Fading segments get no caps, because caps would overlap the neighbouring translucent segment
  // and blend twice at each joint.
  line->numCapVertices = fullColour ? kCapVertices : 0;
  if (Model* model = GameModel()) line->sortingOrder = model->current_order_color_paint;
  return line;
}

void DrawLine::LineNew() {
  // The old stroke is extended to the ball so that no gap shows before the new one. After a trail
  // has ended this is skipped, or a line would be drawn across to the ball's new place.
  if (!isNewLineDraw)
    if (engine::LineRenderer* newest = NewestLine()) newest->AddPosition(BallPoint());
  SetNewLine();
}

void DrawLine::SetNewLine() {
  isNewLineDraw = false;
  engine::LineRenderer* line = MakeStroke(true);
  cursor = BallPoint();
  line->SetPositions({cursor});
  if (_typeDrawLine == TypeDrawLine::Fade) {
    currentColorLine(currentColor.WithAlpha(Distance * kFadeAlphaPerUnit));
    line->SetColors(_currentColorLine, currentColor.WithAlpha(0.0f));
  } else {
    currentColorLine(currentColor);
    line->SetColors(currentColor, currentColor);
  }
  lines.emplace_back(line);
  pointsList = {cursor};
}

void DrawLine::LineContinue() {
  if (_typeDrawLine != TypeDrawLine::Base) {
    SetFadeLine();
    return;
  }
  engine::LineRenderer* newest = NewestLine();
  // A long stroke is split here; LineNew ends the old one and begins the next at the same point,
  // so the paint stays joined.
  if (newest && newest->positionCount() > kMaxStrokePoints) {
    LineNew();
    return;
  }
  cursor = BallPoint();
  // The comparison is exact and covers all points of the current stroke, as pointsList restarts
  // with each one.
  if (std::find(pointsList.begin(), pointsList.end(), cursor) != pointsList.end()) return;
  pointsList.push_back(cursor);
  if (newest) newest->AddPosition(cursor);
}

void DrawLine::SetFadeLine() {
  engine::LineRenderer* newest = NewestLine();
  cursor = BallPoint();
  // Starting at the last point of the newest stroke keeps the segments joined.
  const engine::Vec3 start =
      (newest && newest->positionCount() > 0) ? newest->GetPosition(newest->positionCount() - 1) : cursor;
  engine::LineRenderer* segment = MakeStroke(false);
  currentColorLine(currentColor.WithAlpha(lastFadeLine));
  // This segment's end alpha becomes the next one's start, so it is stored only after the old
  // value was used. With 3 units left it is 0.75; at 2.5 units the next segment runs from 0.75 to
  // 0.625.
  lastFadeLine = Distance * kFadeAlphaPerUnit;
  segment->SetColors(_currentColorLine, currentColor.WithAlpha(Distance * kFadeAlphaPerUnit));
  segment->SetPositions({start, cursor});
  lines.emplace_back(segment);
  pointsList = {start, cursor};
}
