#pragma once
// An image in memory (RGBA8, rows top to bottom) and its GPU copy for the current
// SDL renderer, made on first draw and remade when the renderer changes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
  // A picture of that size whose pixels are made by load when first wanted (drawn, read
  // or covered) and let go again once the GPU has them, as KeepPixelsOnlyWhileNeeded.
  static std::shared_ptr<Texture> Deferred(int width, int height, std::string name,
                                           std::function<std::vector<std::uint8_t>()> load);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // CPU pixels, RGBA8 (kept for masks, point tests and capture comparisons).
  const std::vector<std::uint8_t>& pixels() const {
    EnsurePixels();
    return rgba_;
  }
  // Replaces the pixels (same size or new size); the GPU copy is refreshed.
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Writable CPU pixels; call MarkPixelsChanged after writing to refresh the GPU copy.
  std::vector<std::uint8_t>& mutablePixels();
  void MarkPixelsChanged();
  // Grows with every change of the pixels.
  std::uint64_t version() const { return version_; }

  // The SDL texture for renderer r (created or refreshed as needed; null on failure).
  SDL_Texture* ForRenderer(SDL_Renderer* r);
  // Called when renderer r is destroyed: SDL freed its textures, so forget them.
  static void ForgetRenderer(SDL_Renderer* r);
  // Grows by one whenever any texture's GPU copy is made or refreshed, so a frame that
  // looks like the last one can tell whether its pictures changed underneath.
  static std::uint64_t UploadSerial();

  // What the live pictures hold in memory now: their CPU pixels and their GPU copies
  // (RGBA8 both; under a software rasteriser the GPU copy is process memory too).
  struct Resident {
    int textures = 0;
    int gpuCopies = 0;
    std::size_t cpuBytes = 0;
    std::size_t gpuBytes = 0;
  };
  static Resident ResidentNow();

  // Which blocks of the picture hold visible pixels, for drawing it as a mesh that
  // leaves out its empty parts. Worked out on first use and after the pixels change.
  struct Coverage {
    static constexpr int kBlock = 32;  // block side in texels
    int columns = 0, rows = 0;
    // Per block, row by row: 0 = every texel in the block and one texel around it is
    // fully transparent; 1 = some texels are visible.
    std::vector<std::uint8_t> blocks;
    bool opaque = false;  // every texel has full alpha
    int emptyBlocks = 0;
    // Per block: 1 = every texel in the block and one texel around it has full alpha, so
    // even a filtered draw of the block covers what is under it.
    std::vector<std::uint8_t> solid;
    int solidBlocks = 0;
  };
  const Coverage& coverage();

  // A picture the game only draws: its CPU pixels are let go once the GPU copy is made,
  // and made again with reload (decoding its file) whenever they are read or another
  // renderer needs a copy. Writing the pixels ends this.
  void KeepPixelsOnlyWhileNeeded(std::function<std::vector<std::uint8_t>()> reload);
  // Whether the CPU pixels are in memory now.
  bool pixelsResident() const { return !dropped_; }
  // Whether the picture has a GPU copy now.
  bool hasGpuCopy() const { return sdl_ != nullptr; }

  // Lets go of the GPU copy (made again at the next draw) and, for a picture that can be
  // reloaded, of its CPU pixels too. Nothing in a look-ahead copy of the process.
  void ReleaseGpuCopy();
  // Starts a new period of use and gives its number: a picture drawn from now on is
  // marked as used in it.
  static std::uint64_t BeginUsePeriod();
  // Releases the GPU copies of the pictures not drawn since period `since` began; how
  // many it released.
  static int ReleaseGpuCopiesUnusedSince(std::uint64_t since);

 private:
  void EnsurePixels() const;

  int width_;
  int height_;
  mutable std::vector<std::uint8_t> rgba_;
  std::function<std::vector<std::uint8_t>()> reload_;
  mutable bool dropped_ = false;
  std::string name_;
  SDL_Texture* sdl_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  bool dirty_ = true;
  bool reportedFailure_ = false;  // one log line per texture, not one per frame
  Coverage coverage_;
  bool coverageValid_ = false;
  std::uint64_t version_ = 0;
  std::uint64_t usedIn_ = 0;  // the period of use in which the picture was last drawn
};

}  // namespace engine
