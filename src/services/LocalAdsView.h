#pragma once
// Shows the local ad network's ads in the game window, on a canvas above everything:
// the banner strip at the bottom, and for a full-screen ad a dimmed screen with a card
// — an interstitial with a close button that appears after a few seconds, or a video
// with its countdown. It runs the network's clock of the ad on screen in real time and
// sends a click on the close button to the network.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
namespace ads {
class LocalAdNetwork;
}

class LocalAdsView : public engine::Component {
 public:
  static constexpr int kSortingOrder = 30000;
  std::shared_ptr<ads::LocalAdNetwork> network;

  void Update() override;

  // The parts, for tests (null before the first update).
  engine::Node* banner() const { return banner_.Get(); }
  engine::Node* fullScreen() const { return fullScreen_.Get(); }
  engine::Node* closeButton() const { return close_.Get(); }
  engine::Text* cardText() const { return cardText_.Get(); }

 private:
  void Build();
  engine::Ref<engine::Node> banner_, fullScreen_, close_;
  engine::Ref<engine::Text> cardText_;
};
