/*
 * Builds a playable pinball table entirely from code: geometry, sprites, behaviour and interface.
 * BuildSampleScene creates the nodes and hands each behaviour component raw pointers to the parts
 * it drives, so these links must be set before the world first ticks. From then on the components
 * work alone: flippers read the keys in the fixed step, bumpers answer collisions, and the ball
 * watches its own height and relaunches itself. The launch button reaches the same Launch method
 * through a checked reference.
 */
#include "sample_table/SampleScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BallView.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

// Half the table's width and height, with the origin in the middle: x runs from -5 to 5 and y from
// -9 to 9. Flippers, lanes, bumpers and the ball's start use plain numbers and must be moved by
// hand if these change.
constexpr float kHalfW = 5.0f;
constexpr float kHalfH = 9.0f;

// A soft shaded disc, drawn in code so the sample needs no asset.
std::shared_ptr<Sprite> DiscSprite(int size, Color inner, Color outer) {
  // Four bytes a pixel, RGBA. The cast comes first so that the product is computed in size_t and
  // not in int.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples the middle of the pixel and scales it so that the rim lies at distance 1. For size
      // 128, column 0 gives (0.5 - 64) / 64, about -0.99.
      const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Distance to the rim in pixels, cut to 0..1: half a pixel inside gives 0.5, which smooths
      // the edge, and the corners outside the disc come out fully transparent.
      const float cover = std::clamp((1.0f - d) * r, 0.0f, 1.0f);
      // Shading is measured from a point off centre, at (-0.35, -0.35), which gives the disc a
      // highlight on one side. The centre itself gets about 0.49 / 1.4 = 0.35, and the far rim is
      // clamped to the outer colour.
      const float t =
          std::clamp(std::sqrt((dx + 0.35f) * (dx + 0.35f) + (dy + 0.35f) * (dy + 0.35f)) / 1.4f, 0.0f, 1.0f);
      const Color c = Lerp(inner, outer, t);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<std::uint8_t>(c.r * 255);
      p[1] = static_cast<std::uint8_t>(c.g * 255);
      p[2] = static_cast<std::uint8_t>(c.b * 255);
      p[3] = static_cast<std::uint8_t>(cover * c.a * 255);
    }
  // Pixels per unit equal the size, so the disc is one unit wide at any resolution and the node's
  // scale becomes its diameter.
  return Sprite::Whole(std::make_shared<Texture>(size, size, std::move(px), "disc"), size / 1.0f);
}

std::shared_ptr<Sprite> BarSprite(int w, int h, Color c) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Full brightness on the middle row, falling to 0.75 at the edge: with h = 30, row 15 gives
      // 1.0 and row 0 gives 0.75.
      const float shade = 0.75f + 0.25f * (1.0f - std::fabs(y - h * 0.5f) / (h * 0.5f));
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(c.r * shade * 255);
      p[1] = static_cast<std::uint8_t>(c.g * shade * 255);
      p[2] = static_cast<std::uint8_t>(c.b * shade * 255);
      p[3] = 255;
    }
  // At 100 pixels per unit, a 160 by 30 picture is 1.6 by 0.3 units, the length of the flipper's
  // collider.
  return Sprite::Whole(std::make_shared<Texture>(w, h, std::move(px), "bar"), 100);
}

// Kicks the ball away and flashes.
class SampleBumper : public Component {
 public:
  SpriteRenderer* view = nullptr;
  float kick = 6.0f;
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Replaces the velocity instead of adding to it, so the ball leaves at the same speed however
    // it came in. Walls and other things without a body are skipped.
    if (c.rigidbody) c.rigidbody->SetVelocity(-c.normal * kick);
    if (view) view->color = Color(1.0f, 0.95f, 0.6f);
    flash_ = 0.12f;
  }
  void Update() override {
    // The countdown runs only while positive, so white is restored once, in the frame that crosses
    // zero; a new hit during the flash starts the time again.
    if (flash_ > 0 && (flash_ -= static_cast<float>(world().time().delta)) <= 0 && view) view->color = Color::White();
  }

 private:
  float flash_ = 0;
};

// Swings a flipper up while its key is held.
class SampleFlipper : public Component {
 public:
  HingeJoint2D* hinge = nullptr;
  bool left = true;
  // The hinge is used unchecked, so it must be set before the first fixed step.
  void FixedUpdate() override {
    Input& in = Input::Of(world());
    const bool held =
        left ? (in.GetKey(SDL_SCANCODE_LEFT) || in.GetKey(SDL_SCANCODE_Z) || in.GetKey(SDL_SCANCODE_LSHIFT))
             : (in.GetKey(SDL_SCANCODE_RIGHT) || in.GetKey(SDL_SCANCODE_SLASH) || in.GetKey(SDL_SCANCODE_RSHIFT));
    // Starts from the present motor so that only torque and speed are changed.
    JointMotor2D m = hinge->motor();
    m.maxMotorTorque = 400;
    // The motor is never idle: releasing the key reverses it and holds the flipper against its
    // other limit. The left one gets -1400 when held and 1400 when released, the right one the
    // opposite.
    m.motorSpeed = (held ? 1.0f : -1.0f) * (left ? -1400.0f : 1400.0f);
    hinge->SetMotor(m);
  }
};

// Puts the ball back when it drains and leaves a short trail.
class SampleBall : public Component {
 public:
  Rigidbody2D* body = nullptr;
  LineRenderer* trail = nullptr;
  // Old speed is cleared first, otherwise it would add to the impulse. The push depends on the
  // body's mass of 0.1: 1.3 / 0.1 upwards and 0.05 / 0.1 = 0.5 to the left.
  void Launch() {
    body->SetVelocity({0, 0});
    node()->SetPosition({4.4f, -4.6f, 0});
    body->AddForce({-0.05f, 1.3f}, ForceMode2D::Impulse);  // about 13 m/s up the lane
  }
  void Update() override {
    const Vec3 p = node()->position();
    // The table is open at the bottom, and one unit below its edge, at y = -10, the ball counts as
    // lost.
    if (p.y < -kHalfH - 1) Launch();
    points_.push_back(p);
    // Keeps the latest 40 positions, oldest first, so the start of the line is the tail of the
    // trail.
    if (points_.size() > 40) points_.erase(points_.begin());
    if (trail) trail->SetPositions(points_);
  }

 private:
  std::vector<Vec3> points_;
};

Node* MakeFlipper(Node* parent, bool left, const std::shared_ptr<Sprite>& sprite) {
  Node* n = Node::Create(left ? "flipper_left" : "flipper_right", parent);
  const float side = left ? -1.0f : 1.0f;
  n->SetPosition({side * 2.3f, -6.8f, 0});
  auto* rb = n->AddComponent<Rigidbody2D>();
  rb->SetMass(2.0f);
  // Without gravity the flipper is moved only by its motor and by what hits it.
  rb->SetGravityScale(0);
  auto* poly = n->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0.18f}, {side * 1.6f, 0.06f}, {side * 1.6f, -0.06f}, {0, -0.18f}});
  auto* hinge = n->AddComponent<HingeJoint2D>();
  hinge->SetUseLimits(true);
  // The two ranges mirror each other, 55 degrees apiece, so both flippers swing equally far.
  hinge->SetLimits(left ? JointAngleLimits2D{-30, 25} : JointAngleLimits2D{-25, 30});
  hinge->SetUseMotor(true);
  auto* ctl = n->AddComponent<SampleFlipper>();
  ctl->hinge = hinge;
  ctl->left = left;
  Node* view = Node::Create("view", n);
  // The bar is drawn around its centre, so half of its 1.6 length lays it over the collider, which
  // begins at the pivot.
  view->SetLocalPosition({side * 0.8f, 0, 0});
  view->AddComponent<SpriteRenderer>()->sprite = sprite;
  return n;
}

}  // namespace

void BuildSampleScene(World& world) {
  world.CreateScene("Sample");
  auto& physics = world.Service<Physics2D>();
  physics.SetGravity({0, -3.0f});

  Node* cam = Node::Create("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  // Leaves a margin of 0.3 units on each side of the walls.
  camera->fitRect = WorldRect{{0, 0}, {2 * kHalfW + 0.6f, 2 * kHalfH + 0.6f}};
  camera->backgroundColor = Color(0.07f, 0.09f, 0.16f);

  Node* table = Node::Create("Table");
  auto* walls = table->AddComponent<EdgeCollider2D>();
  walls->SetTwoSided(true);
  // An open chain with cut upper corners: no edge joins the last point to the first, which leaves
  // the drain. The outline below repeats these points, so change both together.
  walls->SetPoints({{-kHalfW, -kHalfH},
                    {-kHalfW, kHalfH - 1.5f},
                    {-kHalfW + 1.5f, kHalfH},
                    {kHalfW - 1.5f, kHalfH},
                    {kHalfW, kHalfH - 1.5f},
                    {kHalfW, -kHalfH}});
  auto* outline = table->AddComponent<LineRenderer>();
  outline->SetPositions({{-kHalfW, -kHalfH, 0},
                         {-kHalfW, kHalfH - 1.5f, 0},
                         {-kHalfW + 1.5f, kHalfH, 0},
                         {kHalfW - 1.5f, kHalfH, 0},
                         {kHalfW, kHalfH - 1.5f, 0},
                         {kHalfW, -kHalfH, 0}});
  outline->SetWidth(0.12f, 0.12f);
  outline->SetColors(Color(0.35f, 0.8f, 1.0f), Color(0.9f, 0.4f, 1.0f));
  // Inlanes that lead to the flippers.
  Node* lanes = Node::Create("inlanes", table);
  auto* laneWalls = lanes->AddComponent<EdgeCollider2D>();
  laneWalls->SetTwoSided(true);
  laneWalls->SetPoints({{-kHalfW, -5.0f}, {-2.65f, -6.35f}});
  auto* laneWalls2 = Node::Create("inlane_right", table)->AddComponent<EdgeCollider2D>();
  laneWalls2->SetTwoSided(true);
  laneWalls2->SetPoints({{2.65f, -6.35f}, {kHalfW, -5.0f}});
  for (auto* lane : {laneWalls, laneWalls2}) {
    auto* line = lane->node()->AddComponent<LineRenderer>();
    // Taken from the collider's own points, so the drawn lane cannot drift from the solid one.
    line->SetPositions({Vec3(lane->points()[0], 0), Vec3(lane->points()[1], 0)});
    line->SetWidth(0.12f, 0.12f);
    line->SetColors(Color(0.35f, 0.8f, 1.0f), Color(0.9f, 0.4f, 1.0f));
  }

  const auto bumperSprite = DiscSprite(128, Color(1.0f, 0.55f, 0.75f), Color(0.55f, 0.1f, 0.4f));
  const Vec3 bumpers[] = {{-1.8f, 3.5f, 0}, {1.8f, 3.5f, 0}, {0, 1.0f, 0}};
  for (const Vec3& p : bumpers) {
    Node* b = Node::Create("bumper", table);
    b->SetPosition(p);
    b->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
    auto* view = b->AddComponent<SpriteRenderer>();
    view->sprite = bumperSprite;
    b->SetLocalScale({1.2f, 1.2f, 1});
    // The radius is in local units: 0.5 under a scale of 1.2 is 0.6 in the world, the same as the
    // drawn disc.
    b->GetComponent<CircleCollider2D>()->SetRadius(0.5f);
    b->AddComponent<SampleBumper>()->view = view;
  }

  const auto flipperSprite = BarSprite(160, 30, Color(0.95f, 0.75f, 0.3f));
  MakeFlipper(table, true, flipperSprite);
  MakeFlipper(table, false, flipperSprite);

  Node* ballNode = Node::Create("ball");
  ballNode->SetPosition({4.4f, -4.6f, 0});
  auto* body = ballNode->AddComponent<Rigidbody2D>();
  // Continuous collision for a small, fast ball, since the edge walls have no thickness and it
  // could otherwise pass through them between two steps.
  body->SetBullet(true);
  body->SetMass(0.1f);
  auto* circle = ballNode->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.25f);
  auto* look = ballNode->AddComponent<BallView>();
  // Twice the collider's radius, so the look and the contact agree.
  look->diameter = 0.5f;
  look->sortingOrder = 10;
  look->SetMaterialColor("_Color_1", Color(0.2f, 0.8f, 1.0f));
  look->SetMaterialFloat("_Color_1_power", 0.6f);
  auto* ball = ballNode->AddComponent<SampleBall>();
  ball->body = body;
  // A node of its own and not a child of the ball, since the points it gets are world positions.
  auto* trail = Node::Create("trail")->AddComponent<LineRenderer>();
  trail->SetWidth(0.05f, 0.4f);
  // Thin and transparent at the oldest point, wide and nearly solid at the ball.
  trail->SetColors(Color(0.2f, 0.8f, 1.0f, 0.0f), Color(0.2f, 0.8f, 1.0f, 0.8f));
  trail->sortingOrder = 5;
  ball->trail = trail;
  // Needs body to be set already.
  ball->Launch();

  // Interface: a title and a launch button.
  Node* ui = Node::Create("Canvas");
  ui->AddComponent<RectTransform>();
  ui->AddComponent<Canvas>()->sortingOrder = 10;
  ui->AddComponent<CanvasScaler>();

  Node* title = Node::Create("title", ui);
  auto* titleRect = title->AddComponent<RectTransform>();
  // Anchored to both upper corners, so the title spans the canvas at any width.
  titleRect->SetPlacement({0, 1}, {1, 1}, {0, 160}, {0, -110});
  auto* text = title->AddComponent<Text>();
  text->text = "blotball — образец стола";
  text->fontSize = 64;
  text->alignment = TextAnchor::MiddleCenter;
  text->fontStyle = FontStyle::Bold;

  Node* button = Node::Create("launch", ui);
  auto* buttonRect = button->AddComponent<RectTransform>();
  buttonRect->SetPlacement({0.5f, 0}, {0.5f, 0}, {420, 130}, {0, 120});
  auto* image = button->AddComponent<UIImage>();
  image->color = Color(0.25f, 0.7f, 0.35f);
  auto* trigger = button->AddComponent<EventTrigger>();
  // The listener may outlive the ball, so it holds a reference that yields null once the ball is
  // gone, and the click then does nothing.
  Ref<SampleBall> ballRef(ball);
  trigger->AddListener(PointerEventType::Click, [ballRef](PointerEvent&) {
    if (SampleBall* b = ballRef.Get()) b->Launch();
  });
  Node* label = Node::Create("label", button);
  auto* labelRect = label->AddComponent<RectTransform>();
  // Anchors at opposite corners with no offsets make the label fill the button.
  labelRect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* labelText = label->AddComponent<Text>();
  labelText->text = "Launch";
  labelText->fontSize = 56;
  labelText->alignment = TextAnchor::MiddleCenter;
}

}  // namespace engine
