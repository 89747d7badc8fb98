#pragma once
// The device facts the advertising wrapper asks for to pick the banner size: the window
// service (rotation of the default display) and the current configuration (its
// orientation). Acquire* give null when the platform cannot provide the handle.
#include <memory>

namespace ads {

class WindowService {
 public:
  virtual ~WindowService() = default;
  virtual int DefaultDisplayRotation() const = 0;  // AdMob::ROTATION_*
};

class DeviceConfiguration {
 public:
  virtual ~DeviceConfiguration() = default;
  virtual int Orientation() const = 0;  // AdMob::ORIENTATION_*
};

class AdsPlatform {
 public:
  virtual ~AdsPlatform() = default;
  virtual std::shared_ptr<WindowService> AcquireWindowService() = 0;
  virtual std::shared_ptr<DeviceConfiguration> AcquireConfiguration() = 0;
  // Gives back the host handle taken while acquiring (after a failure).
  virtual void ReleaseActivity() {}
};

}  // namespace ads
