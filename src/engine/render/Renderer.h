#pragma once
// The drawing surface of the game: owns the SDL window and SDL renderer (or an
// off-screen target when headless) and offers the low-level draw calls that the world
// pass and the UI share. Draws are collected into batches (same texture, blend mode,
// clip and target) and handed to SDL_RenderGeometry, or on the software backend to
// SoftwareGeometry, which keeps SDL's rasteriser within its range; code that talks to
// SDL directly calls Flush() first. A pending batch refers to textures, not to copies of
// their pixels: a texture changed before the flush draws with its new pixels.
//
// Coordinates of every draw call are pixels of the current target, origin top-left,
// y down. With a high-DPI window these are drawable pixels, not window points: use
// WindowToPixels for mouse and touch positions.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SubBufferPresent.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderBackend {
  Default,   // OpenGL where available, else whatever SDL picks
  OpenGL,    // OpenGL only (fails when there is none)
  Software,  // SDL's software renderer (pixel tests, the slow path)
};

struct RendererOptions {
  RenderBackend backend = RenderBackend::Default;
  // No window: everything is drawn into an off-screen target of width × height pixels.
  bool headless = false;
  // Window size in window points, or the off-screen target size in pixels.
  int width = 1080;
  int height = 1920;
  std::string title = "blotball";
  bool resizable = true;
  bool highDpi = true;
  bool vsync = false;
  // Widest frame a window shows, as width over height (0: no limit). A wider window
  // shows the frame at this shape in its middle, with bars at the sides.
  float maxAspect = 0;
};

enum class BlendMode {
  Alpha,          // normal alpha blending
  Additive,       // glow, sparks
  Multiply,       // colour × destination
  None,           // overwrite
  Premultiplied,  // colour already multiplied by its alpha (a baked layer picture)
};

// Four corners of a quad in target pixels, in the order top-left, top-right,
// bottom-right, bottom-left of the source region.
using QuadCorners = std::array<Vec2, 4>;

class Renderer {
 public:
  // Creates the window and renderer (or the off-screen target). Null, with one log
  // line saying why, when SDL cannot give what was asked for.
  static std::unique_ptr<Renderer> Create(const RendererOptions& options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }  // null when headless
  bool isHeadless() const { return window_ == nullptr; }
  bool isSoftware() const { return software_; }
  // SDL's name of the backend in use ("opengl", "opengles2", "software"…).
  const std::string& backendName() const { return backendName_; }

  // Size in pixels of the frame output (window drawable or headless target), as of
  // the last BeginFrame or UpdateOutputSize.
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  // Size in pixels of the target drawn into now (output or a pushed target).
  int width() const;
  int height() const;
  // Re-reads the drawable size (after a window resize); BeginFrame does it too.
  void UpdateOutputSize();
  // The window is wider than maxAspect: the output is the middle part, and SDL hands
  // mouse and touch positions over in its pixels already.
  bool letterboxed() const { return logicalW_ > 0; }
  // Window points (mouse, touch) to drawable pixels.
  Vec2 WindowToPixels(Vec2 windowPoint) const;

  // Frame: BeginFrame clears the output; Present flushes and shows it. With
  // skipUnchangedFrames on, the output's draws are held until Present, which shows them
  // only when they differ from the last frame shown (draws, their textures or the
  // output size) and returns whether it showed a frame.
  void BeginFrame(Color clear);
  bool Present();
  // Holds a frame's draws and leaves out a frame that looks like the last one shown.
  bool skipUnchangedFrames = false;
  // Holds a frame's draws (as skipUnchangedFrames does) and at Present draws again only
  // the parts of the output where they differ from the last frame shown; the rest of the
  // output keeps its pixels. A window on a software GL rasteriser that can show parts of
  // its back buffer (SubBufferPresent) draws into it and shows just the changed parts;
  // any other window draws into a picture of its own and copies it to the screen for
  // each frame shown. Not on the software renderer.
  bool redrawChangedOnly = false;
  // Share of the output's pixels the last frame shown drew again (1: all of it).
  double lastRedrawnShare() const { return lastRedrawnShare_; }
  // Within this many seconds after a shown frame, a changed frame is held back as well
  // (0: none); the change shows at the first Present after the interval.
  double minPresentInterval = 0;
  // Draws are batched and counted as usual but never reach SDL, and Clear and Present
  // do nothing: the game's own work per frame without the driver or a rasteriser
  // (benchmarks). Texture uploads and targets still go to SDL.
  bool discardDraws = false;
  // The next Present shows its frame whatever it holds (after the window was exposed).
  void ForcePresent() { forcePresent_ = true; }
  // Waits until the GPU has drawn everything sent so far (reads one pixel back), so
  // queued frames cannot pile up in the driver. Does nothing in a forked copy of the
  // process: a software rasteriser's threads did not come along and would never answer.
  void WaitForGpu();
  // Clears the whole current target (SDL ignores the clip rect here).
  void Clear(Color color);
  // Sets the pixels of a rect of the current target to a colour, alpha and all (within
  // the clip in force).
  void ClearRect(const PixelRect& rect, Color color);

  // Low-level draws. The colour multiplies the texture (white: as is).
  void DrawQuad(Texture* texture, const PixelRect& src, const QuadCorners& corners, Color color);
  void DrawQuad(SDL_Texture* texture, int textureWidth, int textureHeight, const PixelRect& src,
                const QuadCorners& corners, Color color);
  void FillQuad(const QuadCorners& corners, Color color);
  void FillRect(float x, float y, float w, float h, Color color);
  // Triangles: with indices, three per triangle; without, every three vertices.
  // Texture coordinates are 0..1 across the whole texture. Null texture: plain colour.
  void DrawGeometry(Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices = {});
  void DrawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices = {});

  void SetBlendMode(BlendMode mode);
  BlendMode blendMode() const { return blend_; }
  // Nearest-texel sampling for the draws that follow (for pictures drawn texel for
  // pixel, where it looks the same as filtering and fills much faster); off by default.
  void SetNearestSampling(bool on);

  // Clipping in pixels of the current target. A push intersects with the rect in
  // force; pop restores it. Pushing or popping a target keeps its own clip stack.
  void PushClipRect(const PixelRect& rect);
  void PopClipRect();
  std::optional<PixelRect> clipRect() const;

  // Off-screen targets (masks, captures). The texture is RGBA with alpha blending;
  // destroy it with SDL_DestroyTexture. Null on failure.
  SDL_Texture* CreateTargetTexture(int width, int height);
  // Later draws go into the target until PopTarget.
  void PushTarget(SDL_Texture* target);
  void PopTarget();

  // Reads the current target back: R,G,B,A bytes per pixel, rows top to bottom.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

  // Sends the pending batch to SDL.
  void Flush();
  // Every live renderer sends its pending batch if it uses this SDL texture (called
  // before the texture is destroyed).
  static void FlushUsersOf(SDL_Texture* texture);
  // The pixels of an SDL texture of renderer r changed outside of draws into it (an
  // upload), so frames drawn from it are drawn again where they show it.
  static void NoteTextureChanged(SDL_Renderer* r, SDL_Texture* texture);
  // Whether the renderer made with this serial still exists (its textures too).
  static bool IsLive(std::uint64_t serial);
  // The SDL renderer of the one live renderer made by this process; null when there is
  // none or more than one.
  static SDL_Renderer* OnlyLive();
  std::uint64_t serial() const { return serial_; }

  struct Stats {
    int batches = 0;   // batches sent (one per run of texture, blend, clip and target)
    int vertices = 0;  // vertices sent
  };
  // Counted since the last BeginFrame.
  const Stats& frameStats() const { return stats_; }

 private:
  Renderer() = default;
  struct TargetState {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::vector<PixelRect> clips;
  };
  void Emit(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  void Submit(SDL_Texture* texture, BlendMode blend, bool nearest, std::span<const SDL_Vertex> vertices,
              std::span<const int> indices);
  // Sends the held draws of this frame to SDL; the rest of the frame draws directly.
  void CommitHeldFrame();
  // Draws the held frame again only within these rectangles of the output.
  void CommitHeldRects(const std::vector<FrameDamage::Rect>& rects);
  // Draws the held batches into the output, all of them.
  void ReplayHeld();
  // Forgets the held frame.
  void ClearHeld();
  bool holding() const { return holding_ && targets_.size() == 1; }
  bool damageOn() const { return redrawChangedOnly && !software_; }
  bool recording() const { return holding() && damageOn(); }
  // What the frame is drawn into: the headless target, the window's own picture, or
  // null for the window itself.
  SDL_Texture* outputTexture() const { return headlessTarget_ ? headlessTarget_ : canvas_; }
  // Notes draws into the current target (a pushed picture changes; the output outside
  // the held frame can no longer be trusted to be the last frame shown).
  void NoteDrawnInto(std::span<const SDL_Vertex> vertices);
  void BeginBatch(SDL_Texture* texture);
  void ApplyClip();
  TargetState& current() { return targets_.back(); }
  const TargetState& current() const { return targets_.back(); }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* headlessTarget_ = nullptr;  // headless OpenGL output
  SDL_Surface* surface_ = nullptr;         // headless software output
  bool software_ = false;
  bool ownsVideo_ = false;
  std::uint64_t serial_ = 0;  // unique per renderer made in this run
  long creatorPid_ = 0;       // the process that made it
  std::string backendName_;
  int outputW_ = 0, outputH_ = 0;
  float maxAspect_ = 0;
  int logicalW_ = 0, logicalH_ = 0;  // letterboxed output size (0: the whole drawable)
  BlendMode blend_ = BlendMode::Alpha;
  bool nearest_ = false;
  std::vector<TargetState> targets_;  // [0] is the output

  // Pending batch.
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  SoftwareGeometry softwareGeometry_;
  Stats stats_;

  // The output's draws of this frame, held until Present (skipUnchangedFrames).
  struct HeldBatch {
    SDL_Texture* texture;
    BlendMode blend;
    bool nearest;
    bool clear;
    SDL_Color clearColor;
    bool clipped;
    SDL_Rect clip;
    std::size_t v0, vn, i0, in;
  };
  bool holding_ = false;
  std::vector<HeldBatch> held_;
  std::vector<SDL_Vertex> heldVertices_;
  std::vector<int> heldIndices_;
  std::uint64_t lastShownHash_ = 0;
  std::uint64_t lastShownUploads_ = ~0ull;
  std::uint64_t lastShownAt_ = 0;  // SDL performance counter
  bool forcePresent_ = true;

  // Per draw of the held frame (redrawChangedOnly): which batch, which of its indices.
  struct HeldItem {
    std::uint32_t batch;
    std::uint32_t i0, in;
  };
  // Draws of the pending batch not yet held: their indices in it and their record.
  struct PendingItem {
    std::uint32_t i0, in;
    FrameDamage::Draw draw;
    float x0, y0, x1, y1;
  };
  std::vector<HeldItem> heldItems_;
  std::vector<PendingItem> batchItems_;
  FrameDamage damage_;
  std::vector<FrameDamage::Rect> damageRects_;
  std::vector<int> replayIndices_;
  double lastRedrawnShare_ = 1;
  SDL_Texture* canvas_ = nullptr;  // a window's own picture of the frame
  SDL_Color frameClear_{0, 0, 0, 255};
  std::unique_ptr<SubBufferPresent> subBuffer_;  // null: the window swaps its buffers
  bool subBufferProbed_ = false;
  bool direct_ = false;  // the window's frame is drawn into its back buffer and kept there
};

// Blend mode of SDL for one of ours.
SDL_BlendMode ToSdlBlend(BlendMode mode);
inline SDL_Color ToSdlColor(const Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace engine
