#pragma once
// What the advertising wrapper needs from the second network's video-ad SDK: start it
// with a game id, ask whether a placement is ready, show one and hear how it ended. The
// result callback may be called on any thread.
#include <functional>
#include <string>

namespace ads {

enum class ShowResult { Failed, Skipped, Finished };

class VideoAdsSdk {
 public:
  virtual ~VideoAdsSdk() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace ads
