/*
 * Mirrors the local ad network's state into UI nodes once per frame. Update first lets the network
 * answer due loads and advance its clock, builds the nodes on the first run, then copies the state
 * into them. The close button is the one path back: it calls Close on the network, and the next
 * Update shows the result, since no ad state is kept here.
 */
#include "services/LocalAdsView.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "services/LocalAdNetwork.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// Closes the ad on screen when clicked.
class LocalAdsCloseButton : public engine::Component, public engine::PointerHandler {
 public:
  // Weak, so the button does not keep the network alive by itself. A click after the network is
  // gone does nothing.
  std::weak_ptr<ads::LocalAdNetwork> network;
  void OnPointerClick(engine::PointerEvent&) override {
    if (auto n = network.lock()) n->Close();
  }
};

engine::RectTransform* Rect(Node* node, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  auto* r = node->AddComponent<engine::RectTransform>();
  r->SetAnchors(aMin, aMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

engine::UIImage* Panel(const char* name, Node* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size,
                       Color color) {
  Node* n = Node::Create(name, parent);
  Rect(n, aMin, aMax, pivot, pos, size);
  auto* img = n->AddComponent<engine::UIImage>();
  img->color = color;
  return img;
}

// The label stretches over its parent, and the size delta of -40 leaves 20 units free on each
// side. It is no raycast target, so a click on the word Close goes to the button panel behind it.
engine::Text* Label(const char* name, Node* parent, const std::string& text, int size, Color color) {
  Node* n = Node::Create(name, parent);
  Rect(n, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  auto* t = n->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

}  // namespace

void LocalAdsView::Build() {
  node()->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  node()->AddComponent<engine::CanvasScaler>();  // sized for 1080 x 1920 like the game's GUI
  const float bannerHeight = network->bannerSize() == ads::AdSize::Leaderboard ? 90 : 150;
  auto* strip =
      Panel("Banner", node(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, bannerHeight}, Color{0.16f, 0.17f, 0.22f, 1});
  Label("Text", strip->node(), "AD  ·  local test banner", 40, Color{0.9f, 0.9f, 0.95f, 1});
  banner_ = strip->node();

  auto* dim = Panel("FullScreen", node(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color{0, 0, 0, 0.75f});
  auto* card = Panel("Card", dim->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {840, 1100},
                     Color{0.96f, 0.95f, 0.9f, 1});
  cardText_ = Label("Text", card->node(), "", 56, Color{0.15f, 0.15f, 0.2f, 1});
  auto* close =
      Panel("Close", card->node(), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 110}, Color{0.85f, 0.3f, 0.3f, 1});
  Label("Text", close->node(), "Close", 44, Color::White());
  close->node()->AddComponent<LocalAdsCloseButton>()->network = network;
  close_ = close->node();
  fullScreen_ = dim->node();
}

void LocalAdsView::Update() {
  if (!network) return;
  network->AnswerDueLoads();
  network->Advance(world().time().unscaledDelta);
  if (!banner_) Build();
  // On a screen wider than 9 : 16 the layout follows the height, so the banner keeps its
  // share of the height instead of growing with the width.
  if (auto* scaler = node()->GetComponent<engine::CanvasScaler>()) {
    const engine::Screen& s = engine::Screen::Of(world());
    // Compares the aspect ratios by cross-multiplying. At 1920 x 1080, 1920 * 1920 exceeds 1080 *
    // 1080 and the height decides (1); at exactly 1080 x 1920 the products are equal and the width
    // decides (0).
    scaler->matchWidthOrHeight = s.width() * 1920.0f > s.height() * 1080.0f ? 1.0f : 0.0f;
  }
  using S = ads::LocalAdNetwork::Showing;
  const S showing = network->showing();
  // A full-screen ad hides the strip, which returns afterwards if the network still reports the
  // banner visible.
  banner_->SetActive(network->bannerVisible() && showing == S::None);
  fullScreen_->SetActive(showing != S::None);
  if (showing == S::None) return;
  close_->SetActive(network->canClose());
  // Rounded up, so the countdown does not reach 0 early: with a 5 s video and 3.2 s shown, 1.8
  // becomes 2. An interstitial has length 0 and its text ignores this number.
  const int left = static_cast<int>(std::ceil(network->showLength() - network->shownFor()));
  std::string text;
  switch (showing) {
    case S::Interstitial: text = "AD\n\nLocal test interstitial"; break;
    case S::Rewarded:
    case S::NetworkRewarded: text = "REWARDED VIDEO\n\nReward in " + std::to_string(left) + " s"; break;
    case S::NetworkVideo: text = "VIDEO AD\n\n" + std::to_string(left) + " s"; break;
    case S::None: break;
  }
  cardText_->text = text;
}
