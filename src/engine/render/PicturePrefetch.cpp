/*
 * Keeps one future per file path in a map under a mutex: PrefetchPictures adds them,
 * TakePrefetchedPicture moves one out, DropPrefetchedPictures empties the map. A picture can be
 * taken once; a second request for the same path returns null unless it was prefetched again.
 */
#include "engine/render/PicturePrefetch.h"

#include <future>
#include <map>
#include <mutex>
#include <utility>

#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
struct Decoded {
  std::optional<Image> image;
};
std::mutex& PendingMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::future<Decoded>>& Pending() {
  static std::map<std::string, std::future<Decoded>> pending;
  return pending;
}
}  // namespace

void PrefetchPictures(const std::vector<std::string>& files) {
#ifndef __EMSCRIPTEN__  // no worker threads in the browser build
  std::lock_guard lock(PendingMutex());
  for (const std::string& file : files) {
    if (Pending().count(file)) continue;
    // The future has to be kept: one from std::async waits in its destructor, so dropping it here
    // would decode the files in turn.
    Pending()[file] = std::async(std::launch::async, [file] {
      Decoded d;
      if (auto bytes = files::ReadBytes(file)) d.image = DecodeImage(*bytes);
      return d;
    });
  }
#else
  (void)files;
#endif
}

std::shared_ptr<Texture> TakePrefetchedPicture(const std::string& file, const std::string& name) {
  std::future<Decoded> job;
  {
    std::lock_guard lock(PendingMutex());
    auto it = Pending().find(file);
    if (it == Pending().end()) return nullptr;
    job = std::move(it->second);
    Pending().erase(it);
  }
  // Waits outside the lock, so a slow decode does not hold up other callers.
  Decoded d = job.get();
  if (!d.image) return nullptr;
  return std::make_shared<Texture>(d.image->width, d.image->height, std::move(d.image->rgba), name);
}

void DropPrefetchedPictures() {
  std::map<std::string, std::future<Decoded>> gone;
  {
    std::lock_guard lock(PendingMutex());
    gone.swap(Pending());
  }
  for (auto& [file, job] : gone) job.wait();
}

}  // namespace engine
