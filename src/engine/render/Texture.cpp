/*
 * Keeps a picture's pixels and its SDL texture in step. Pixel changes only set dirty_; ForRenderer
 * creates or refreshes the GPU copy when the picture is drawn. With a reload function the pixels
 * are dropped after the upload and EnsurePixels brings them back, so code that reads rgba_ has to
 * call it first. A registry behind a mutex lists the live textures for work that concerns them
 * all. Queued draws are flushed before an SDL texture is destroyed, as they may still refer to it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Sandbox.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Every live texture, so a renderer that goes away can tell them their GPU copies are
// gone with it (SDL frees a renderer's textures itself).
std::mutex& RegistryMutex() {
  // Created at the first call, so a texture built during static initialisation in another file
  // finds it ready.
  static std::mutex m;
  return m;
}
std::unordered_set<Texture*>& Registry() {
  static std::unordered_set<Texture*> set;
  return set;
}
std::atomic<std::uint64_t> uploadSerial{0};
std::atomic<std::uint64_t> usePeriod{0};
}  // namespace

std::uint64_t Texture::UploadSerial() { return uploadSerial.load(std::memory_order_relaxed); }

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(std::move(rgba)), name_(std::move(name)) {
  // Pads short data with clear texels and cuts long data, so that rgba_ always matches the size: 2
  // x 2 needs 16 bytes.
  rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
  std::lock_guard lock(RegistryMutex());
  Registry().insert(this);
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::string name,
                                           std::function<std::vector<std::uint8_t>()> load) {
  // Built at size 0 x 0 so the constructor allocates no pixels; the real size is set afterwards,
  // and dropped_ makes the first EnsurePixels call load.
  auto t = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{}, std::move(name));
  t->width_ = std::max(0, width);
  t->height_ = std::max(0, height);
  t->reload_ = std::move(load);
  t->dropped_ = true;
  return t;
}

Texture::~Texture() {
  {
    std::lock_guard lock(RegistryMutex());
    Registry().erase(this);
  }
  if (sdl_ && !InSandbox()) {  // a look-ahead copy leaves the renderer's textures alone
    Renderer::FlushUsersOf(sdl_);
    SDL_DestroyTexture(sdl_);
  }
}

void Texture::KeepPixelsOnlyWhileNeeded(std::function<std::vector<std::uint8_t>()> reload) {
  reload_ = std::move(reload);
}

void Texture::EnsurePixels() const {
  if (!dropped_) return;
  // A failed reload is not tried again at every read: the clear pixels put in below count as
  // resident until they are dropped again.
  dropped_ = false;
  rgba_ = reload_ ? reload_() : std::vector<std::uint8_t>{};
  // A file that changed size or went away reads as clear pixels of the old size.
  if (rgba_.size() != static_cast<std::size_t>(width_) * height_ * 4)
    rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

std::vector<std::uint8_t>& Texture::mutablePixels() {
  // Must come before reload_ is cleared, as dropped pixels can only be brought back through it.
  // Without reload_, ForRenderer no longer drops the pixels, so edits are kept.
  EnsurePixels();
  reload_ = nullptr;  // the pixels may no longer be the file's
  return rgba_;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  reload_ = nullptr;
  dropped_ = false;
  // Compared before the members are overwritten. At the same size the SDL texture stays and is
  // only filled again.
  const bool resized = width != width_ || height != height_;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  rgba_ = std::move(rgba);
  rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
  if (resized && sdl_) {
    Renderer::FlushUsersOf(sdl_);
    SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
  }
  dirty_ = true;
  coverageValid_ = false;
  ++version_;
}

void Texture::MarkPixelsChanged() {
  dirty_ = true;
  coverageValid_ = false;
  ++version_;
}

const Texture::Coverage& Texture::coverage() {
  if (coverageValid_) return coverage_;
  EnsurePixels();
  coverageValid_ = true;
  Coverage& c = coverage_;
  constexpr int B = Coverage::kBlock;
  // Rounds up, so a partial block at the edge counts: width 100 gives 131 / 32 = 4 columns.
  c.columns = (width_ + B - 1) / B;
  c.rows = (height_ + B - 1) / B;
  // Blocks start as empty and as solid; the scan below sets the first flag for visible texels and
  // clears the second for texels short of full alpha.
  c.blocks.assign(static_cast<std::size_t>(c.columns) * c.rows, 0);
  c.solid.assign(static_cast<std::size_t>(c.columns) * c.rows, 1);
  c.opaque = width_ > 0 && height_ > 0;
  // Mark the blocks of every visible texel and of its eight neighbours, so filtering
  // near a left-out block never reaches a texel that would have shown.
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = &rgba_[static_cast<std::size_t>(y) * width_ * 4];
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t a = row[x * 4 + 3];
      // Only texels beside a block edge touch two columns: x = 31 reaches 30 / 32 = 0 to 32 / 32 =
      // 1, while x = 10 stays in column 0.
      const int bx0 = std::max(0, x - 1) / B, bx1 = std::min(width_ - 1, x + 1) / B;
      const int by0 = std::max(0, y - 1) / B, by1 = std::min(height_ - 1, y + 1) / B;
      if (a != 255) {
        c.opaque = false;
        for (int by = by0; by <= by1; ++by)
          for (int bx = bx0; bx <= bx1; ++bx) c.solid[static_cast<std::size_t>(by) * c.columns + bx] = 0;
      }
      if (a == 0) continue;
      for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx) c.blocks[static_cast<std::size_t>(by) * c.columns + bx] = 1;
    }
  }
  c.emptyBlocks = static_cast<int>(std::count(c.blocks.begin(), c.blocks.end(), 0));
  // Keeps the solid blocks a subset of the visible ones.
  for (std::size_t i = 0; i < c.solid.size(); ++i) c.solid[i] = c.solid[i] && c.blocks[i];
  c.solidBlocks = static_cast<int>(std::count(c.solid.begin(), c.solid.end(), 1));
  return c;
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* r) {
  if (!r || width_ <= 0 || height_ <= 0) return nullptr;
  usedIn_ = usePeriod.load(std::memory_order_relaxed);
  // An SDL texture works only with the renderer that created it, so a change of renderer means a
  // new copy.
  if (sdl_ && owner_ != r) {
    Renderer::FlushUsersOf(sdl_);
    SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
  }
  if (!sdl_) {
    sdl_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!sdl_) {
      if (!reportedFailure_) LogError("Texture '" + name_ + "': cannot create GPU copy: " + SDL_GetError());
      reportedFailure_ = true;
      return nullptr;
    }
    owner_ = r;
    SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl_, SDL_ScaleModeLinear);
    // The new SDL texture has no contents yet, so an upload must follow even if the pixels have
    // not changed.
    dirty_ = true;
  }
  if (dirty_) {
    EnsurePixels();
    SDL_UpdateTexture(sdl_, nullptr, rgba_.data(), width_ * 4);
    dirty_ = false;
    uploadSerial.fetch_add(1, std::memory_order_relaxed);
    Renderer::NoteTextureChanged(r, sdl_);
    if (reload_) {
      // If this waited until after the drop, the next coverage() would have to reload the pixels.
      coverage();  // worked out while the pixels are here
      // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
      std::vector<std::uint8_t>().swap(rgba_);
      dropped_ = true;
    }
  }
  return sdl_;
}

void Texture::ReleaseGpuCopy() {
  if (InSandbox()) return;
  if (sdl_) {
    Renderer::FlushUsersOf(sdl_);
    SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
    owner_ = nullptr;
  }
  dirty_ = true;
  if (reload_ && !dropped_) {
    coverage();  // kept: drawing works it out from the pixels
    std::vector<std::uint8_t>().swap(rgba_);
    dropped_ = true;
  }
}

// fetch_add returns the old number, hence the + 1: from 4 the new period is 5.
std::uint64_t Texture::BeginUsePeriod() { return usePeriod.fetch_add(1, std::memory_order_relaxed) + 1; }

int Texture::ReleaseGpuCopiesUnusedSince(std::uint64_t since) {
  if (InSandbox()) return 0;
  std::vector<Texture*> idle;
  {
    std::lock_guard lock(RegistryMutex());
    // A picture drawn in period `since` itself stays: with since = 5, one last used in 4 goes and
    // one used in 5 is kept.
    for (Texture* t : Registry())
      if (t->sdl_ && t->usedIn_ < since) idle.push_back(t);
  }
  // Outside the lock: flushing the renderer's queued draws may touch other pictures.
  for (Texture* t : idle) t->ReleaseGpuCopy();
  return static_cast<int>(idle.size());
}

Texture::Resident Texture::ResidentNow() {
  Resident out;
  std::lock_guard lock(RegistryMutex());
  for (const Texture* t : Registry()) {
    ++out.textures;
    // Capacity is what the vector really holds in memory, which can be more than its size.
    out.cpuBytes += t->rgba_.capacity();
    if (t->sdl_) {
      ++out.gpuCopies;
      out.gpuBytes += static_cast<std::size_t>(t->width_) * t->height_ * 4;
    }
  }
  return out;
}

// Pixels are left alone here; if they were dropped, the next ForRenderer reloads them for the new
// copy.
void Texture::ForgetRenderer(SDL_Renderer* r) {
  std::lock_guard lock(RegistryMutex());
  for (Texture* t : Registry())
    if (t->owner_ == r) {
      t->sdl_ = nullptr;  // freed by SDL along with the renderer
      t->owner_ = nullptr;
      t->dirty_ = true;
    }
}

}  // namespace engine
