/*
 * Gathers triangles into batches and sends them to SDL, either at once or after holding a frame's
 * draws so that Present can compare them with the last frame shown. The drawing calls end in Emit,
 * which appends to the pending batch; Flush then moves that batch to the held lists or to Submit,
 * which makes the SDL calls. A batch has a single texture, blend mode, sampling, clip and target,
 * so changing one of these has to flush first. BeginFrame unwinds leftover targets and starts
 * holding, and Present redraws everything, some rectangles or nothing. Work that needs real pixels
 * earlier goes through CommitHeldFrame, which ends holding for the rest of that frame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"

namespace engine {

namespace {
// Live renderers, so a texture about to go can have pending batches that use it sent.
std::vector<Renderer*>& LiveRenderers() {
  // Built at first use, so no start-up order matters. The pointers are not owned: Create adds a
  // renderer once it is complete and the destructor takes it out.
  static std::vector<Renderer*> list;
  return list;
}
}  // namespace

// Call this while the texture still exists. The pending batch goes first because Flush may just
// move it into held_, where the check that follows then finds it and commits the frame.
void Renderer::FlushUsersOf(SDL_Texture* texture) {
  if (!texture) return;
  for (Renderer* r : LiveRenderers()) {
    if (r->batchTexture_ == texture) r->Flush();
    // Held draws must reach SDL while their texture still exists.
    if (std::any_of(r->held_.begin(), r->held_.end(), [texture](const HeldBatch& b) { return b.texture == texture; }))
      r->CommitHeldFrame();
    // A texture made later at the same address is another picture.
    r->damage_.NoteTextureChanged(texture);
  }
}

// SDL textures belong to one SDL renderer, so just the wrapper around that one has to hear of it.
void Renderer::NoteTextureChanged(SDL_Renderer* sdl, SDL_Texture* texture) {
  for (Renderer* r : LiveRenderers())
    if (r->renderer_ == sdl) r->damage_.NoteTextureChanged(texture);
}

namespace {
// A quick hash of a frame's draws (not for security: only to see whether they changed).
std::uint64_t HashBytes(std::uint64_t h, const void* data, std::size_t size) {
  // Takes eight bytes at a time through memcpy, since the data need not be aligned, then the rest
  // singly: 20 bytes are two words and four single bytes. Pass one call's result in as h to chain
  // several blocks into one hash.
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x100000001b3ull;
    // Multiplying carries differences upwards only; this folds the high bits back down so that
    // they reach the low ones too.
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}
}  // namespace

// Asks by serial rather than by pointer, because a new renderer may get the address of one that is
// gone, while serials are not reused.
bool Renderer::IsLive(std::uint64_t serial) {
  return std::any_of(LiveRenderers().begin(), LiveRenderers().end(),
                     [serial](const Renderer* r) { return r->serial_ == serial; });
}

// Null when there is no renderer, when there are several, and in a forked process, whose pid
// differs from the one stored at creation.
SDL_Renderer* Renderer::OnlyLive() {
  if (LiveRenderers().size() != 1) return nullptr;
  Renderer* r = LiveRenderers().front();
  return static_cast<long>(getpid()) == r->creatorPid_ ? r->renderer_ : nullptr;
}

SDL_BlendMode ToSdlBlend(BlendMode mode) {
  switch (mode) {
    // The source colour already contains its alpha, so it is added unscaled: a half-covered white
    // pixel stored as 0.5 with alpha 0.5, over 0.2, gives 0.5 + 0.2 * 0.5 = 0.6.
    case BlendMode::Premultiplied:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
  }
  return SDL_BLENDMODE_BLEND;
}

// Ends in one of three set-ups: a software renderer on a plain surface, a hidden window with a
// target texture, or a visible window. On failure it logs and returns null; the half-built object
// goes with the unique_ptr, and its destructor releases just what was already set.
std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options) {
  EnsureSpriteLoader();
  std::unique_ptr<Renderer> r(new Renderer());
  static std::uint64_t serials = 0;
  // Counted up before use, so the first serial is 1 and 0 never names a renderer.
  r->serial_ = ++serials;
  r->creatorPid_ = static_cast<long>(getpid());
  const int w = std::max(1, options.width);
  const int h = std::max(1, options.height);
  // Must be set before the renderer is created. SDL leaves batching off by default when a driver
  // is named by hint, as is done further down.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  // A headless software renderer draws into a plain surface: no video driver needed.
  if (options.headless && options.backend == RenderBackend::Software) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      LogError(std::string("Renderer: cannot create an off-screen surface: ") + SDL_GetError());
      return nullptr;
    }
    r->surface_ = surface;
    r->renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!r->renderer_) {
      LogError(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
      return nullptr;
    }
  } else {
    // SDL counts these: every renderer holds the video subsystem until it goes.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError(std::string("Renderer: cannot start SDL video: ") + SDL_GetError());
      return nullptr;
    }
    // Set right after the subsystem has started, so that each later return gives it back through
    // the destructor.
    r->ownsVideo_ = true;
    const bool wantGl = options.backend != RenderBackend::Software;
    Uint32 windowFlags = 0;
    if (options.headless) windowFlags |= SDL_WINDOW_HIDDEN;
    else if (options.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (wantGl) windowFlags |= SDL_WINDOW_OPENGL;
    // Portrait first: a window larger than the display is scaled down keeping the aspect.
    int ww = w, wh = h;
    if (!options.headless) {
      SDL_Rect usable;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && wh > usable.h) {
        // The width is worked out before the height is replaced: 1080 x 1920 on a display with
        // 1040 usable rows becomes 1080 * 1040 / 1920 = 585 by 1040.
        ww = std::max(1, ww * usable.h / wh);
        wh = usable.h;
      }
    }
    // The headless window only carries the GL context: the frame is drawn into a target.
    r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  options.headless ? 16 : ww, options.headless ? 16 : wh, windowFlags);
    if (!r->window_ && wantGl && options.backend == RenderBackend::Default) {
      // Only the Default backend may try again without OpenGL. An explicit request for OpenGL
      // fails instead of quietly becoming something else.
      windowFlags &= ~SDL_WINDOW_OPENGL;
      r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    options.headless ? 16 : ww, options.headless ? 16 : wh, windowFlags);
    }
    if (!r->window_) {
      LogError(std::string("Renderer: cannot create a window: ") + SDL_GetError());
      return nullptr;
    }
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    if (options.backend == RenderBackend::Software) flags |= SDL_RENDERER_SOFTWARE;
    else flags |= SDL_RENDERER_ACCELERATED;
    if (options.vsync && !options.headless) flags |= SDL_RENDERER_PRESENTVSYNC;
    if (wantGl) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    else SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags);
    if (!r->renderer_ && options.backend == RenderBackend::Default) {
      // Second try for Default: any driver SDL likes, with neither acceleration nor vsync
      // demanded, but still with target textures.
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
      r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    // Hints hold for the whole process, so the driver name is taken back before anyone else
    // creates a renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    if (!r->renderer_) {
      LogError(std::string("Renderer: cannot create an SDL renderer: ") + SDL_GetError());
      return nullptr;
    }
  }

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r->renderer_, &info);
  r->backendName_ = info.name ? info.name : "";
  r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || r->backendName_ == "software";
  // The hint is just a preference, so the name of the driver that was really made decides.
  if (options.backend == RenderBackend::OpenGL && r->backendName_ != "opengl") {
    LogError("Renderer: OpenGL was asked for but SDL gave '" + r->backendName_ + "'");
    return nullptr;
  }

  if (options.headless && !r->surface_) {
    r->headlessTarget_ = SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!r->headlessTarget_) {
      LogError(std::string("Renderer: cannot create the off-screen target: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetRenderTarget(r->renderer_, r->headlessTarget_);
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  // The bottom entry stands for the output and stays for the renderer's whole life, as PopTarget
  // stops at one. It has to exist, and maxAspect_ has to be set, before UpdateOutputSize, which
  // reads the aspect and writes the size into this entry.
  r->targets_.push_back({r->headlessTarget_, 0, 0, {}});
  r->maxAspect_ = options.maxAspect;
  r->UpdateOutputSize();
  LiveRenderers().push_back(r.get());
  r->batchVertices_.reserve(4096);
  r->batchIndices_.reserve(6144);
  return r;
}

// The order matters: off the live list first, so that walks such as FlushUsersOf no longer find
// this object, then the SDL renderer before the surface or window it draws into, and the video
// subsystem last. Draws still pending are dropped.
Renderer::~Renderer() {
  std::erase(LiveRenderers(), this);
  if (renderer_) {
    Texture::ForgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);  // frees its textures, the headless target too
  }
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Inside a pushed target these give that target's size, otherwise the output's, which leaves out
// the bars beside a letterboxed frame.
int Renderer::width() const { return targets_.size() > 1 ? current().w : outputW_; }
int Renderer::height() const { return targets_.size() > 1 ? current().h : outputH_; }

void Renderer::UpdateOutputSize() {
  if (headlessTarget_) {
    SDL_QueryTexture(headlessTarget_, nullptr, nullptr, &outputW_, &outputH_);
  } else if (surface_) {
    outputW_ = surface_->w;
    outputH_ = surface_->h;
  } else if (renderer_) {
    if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0 && window_)
      SDL_GetWindowSize(window_, &outputW_, &outputH_);
    // A window wider than the frame may be: draw the frame's shape in its middle, one
    // drawable pixel per pixel, and let SDL put bars beside it.
    int lw = 0;
    // With a height of 1000 and a largest aspect of 0.5, a window 1600 wide gives lw = 500. The
    // extra pixel of tolerance keeps rounding from producing a sliver of a bar. lw stays 0 when no
    // bars are needed.
    if (window_ && maxAspect_ > 0 && outputH_ > 0 && outputW_ > outputH_ * maxAspect_ + 1.0f)
      lw = std::max(1, static_cast<int>(std::lround(outputH_ * maxAspect_)));
    // The height counts only while there are bars: without them the logical size is 0 by 0, which
    // turns SDL's scaling off whatever the height.
    if (lw != logicalW_ || (lw > 0 && outputH_ != logicalH_)) {
      Flush();
      // The logical size is the window's: set it while drawing into the window.
      SDL_Texture* target = SDL_GetRenderTarget(renderer_);
      if (target) SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetLogicalSize(renderer_, lw, lw > 0 ? outputH_ : 0);
      if (target) SDL_SetRenderTarget(renderer_, target);
      logicalW_ = lw;
      logicalH_ = lw > 0 ? outputH_ : 0;
    }
    if (lw > 0) outputW_ = lw;
  }
  targets_.front().w = outputW_;
  targets_.front().h = outputH_;
}

// Window coordinates and drawable pixels differ on high-density displays: in a window of 400 x 800
// with an output of 800 x 1600, (100, 50) becomes (200, 100). Without a window, or with one of no
// size, the point comes back unchanged.
Vec2 Renderer::WindowToPixels(Vec2 p) const {
  if (!window_) return p;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return p;
  return {p.x * outputW_ / static_cast<float>(ww), p.y * outputH_ / static_cast<float>(wh)};
}

// The order of steps matters. Pending draws go out before the targets they belong to are popped,
// and the size is refreshed before the canvas is checked against it. The closing Clear comes after
// holding_ is set, so that it is recorded as the first held entry, which Present needs for a
// partial redraw.
void Renderer::BeginFrame(Color clear) {
  Flush();
  while (targets_.size() > 1) PopTarget();
  targets_.front().clips.clear();
  UpdateOutputSize();
  // A window that draws only what changed keeps the frame in its back buffer where it can
  // show parts of it without a swap, else in a picture of its own, since the screen's
  // buffers hold nothing reliable after a swap.
  const bool windowDamage = damageOn() && window_ && !headlessTarget_;
  // Asked once per renderer; the answer is kept even when it is null.
  if (windowDamage && !subBufferProbed_) {
    subBufferProbed_ = true;
    subBuffer_ = SubBufferPresent::ForCurrentContext(window_);
  }
  const bool direct = windowDamage && subBuffer_ && !letterboxed();
  if (direct != direct_) damage_.Invalidate();  // the back buffer holds nothing of ours yet
  direct_ = direct;
  const bool wantCanvas = windowDamage && !direct;
  int cw = 0, ch = 0;
  if (canvas_) SDL_QueryTexture(canvas_, nullptr, nullptr, &cw, &ch);
  // Replaced when it is no longer wanted or the output changed size. It may be the current target,
  // so the target is reset before it is destroyed.
  if (canvas_ && (!wantCanvas || cw != outputW_ || ch != outputH_)) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
  if (wantCanvas && !canvas_) {
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(1, outputW_),
                                std::max(1, outputH_));
    if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    damage_.Invalidate();
  }
  targets_.front().texture = outputTexture();
  SDL_SetRenderTarget(renderer_, outputTexture());
  SDL_RenderSetClipRect(renderer_, nullptr);
  stats_ = {};
  ClearHeld();
  batchItems_.clear();
  // Either option makes the frame wait in the held lists until Present. With both off, batches go
  // to SDL as they are flushed.
  holding_ = skipUnchangedFrames || damageOn();
  frameClear_ = ToSdlColor(clear);
  if (!damageOn()) damage_.Invalidate();
  Clear(clear);
}

// Returns true when the frame went out and false when the last one was left standing. With damage
// tracking the frame is compared draw by draw, otherwise by one hash over everything held. If the
// frame was committed midway, holding_ is already false, so both comparisons are skipped and it is
// simply shown.
bool Renderer::Present() {
  Flush();
  const bool held = holding_;
  // Turned off after the Flush above, so that the last batch still joins the held lists.
  holding_ = false;
  bool someShown = false;  // only damageRects_ were drawn again
  if (held && damageOn()) {
    const bool force = forcePresent_;
    FrameDamage::Result result = FrameDamage::Result::All;
    // A frame that does not start with a clear draws over what was there: all of it then.
    if (!force && !held_.empty() && held_.front().clear) result = damage_.Compute(damageRects_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double since = static_cast<double>(now - lastShownAt_) / static_cast<double>(SDL_GetPerformanceFrequency());
    const bool wait = !force && minPresentInterval > 0 && since < minPresentInterval;
    if (result == FrameDamage::Result::Nothing || wait) {
      // Nothing differs (this frame is as good a reference as the last), or the change
      // waits for the interval to pass (the last frame shown stays the reference).
      if (result == FrameDamage::Result::Nothing) damage_.Accept();
      else damage_.Discard();
      ClearHeld();
      return false;
    }
    lastShownAt_ = now;
    if (result == FrameDamage::Result::Some) {
      CommitHeldRects(damageRects_);
      someShown = true;
    } else {
      lastRedrawnShare_ = 1;
      ReplayHeld();
    }
    // CommitHeldRects reads this frame's draws out of damage_, so the frame is accepted after the
    // drawing is done.
    damage_.Accept();
  } else if (held) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The size is hashed too, so a resize counts as a change even when the draws are the same.
    const int size[2] = {outputW_, outputH_};
    h = HashBytes(h, size, sizeof size);
    for (const HeldBatch& b : held_) {
      const std::uintptr_t t = reinterpret_cast<std::uintptr_t>(b.texture);
      // Alpha is made unsigned before the shift because 255 << 24 does not fit in an int.
      const int state[9] = {static_cast<int>(b.blend),
                            b.nearest,
                            b.clear,
                            b.clipped,
                            b.clip.x,
                            b.clip.y,
                            b.clip.w,
                            b.clip.h,
                            static_cast<int>(b.clearColor.r | b.clearColor.g << 8 | b.clearColor.b << 16 |
                                             static_cast<unsigned>(b.clearColor.a) << 24)};
      h = HashBytes(h, &t, sizeof t);
      h = HashBytes(h, state, sizeof state);
    }
    h = HashBytes(h, heldVertices_.data(), heldVertices_.size() * sizeof(SDL_Vertex));
    h = HashBytes(h, heldIndices_.data(), heldIndices_.size() * sizeof(int));
    // The hash sees a texture's address, not its pixels. The upload counter catches a texture
    // refilled in place under otherwise equal draws.
    const std::uint64_t uploads = Texture::UploadSerial();
    const bool changed = forcePresent_ || h != lastShownHash_ || uploads != lastShownUploads_;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double since = static_cast<double>(now - lastShownAt_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // A frame put off by the interval leaves lastShownHash_ as it was, so the change still counts
    // as one at the next Present.
    if (!changed || (!forcePresent_ && minPresentInterval > 0 && since < minPresentInterval)) {
      held_.clear();
      heldVertices_.clear();
      heldIndices_.clear();
      return false;  // the output still shows the last frame shown
    }
    lastShownHash_ = h;
    lastShownUploads_ = uploads;
    lastShownAt_ = now;
    CommitHeldFrame();
  }
  // CommitHeldFrame sets this, midway through the frame or just above. It has done its work by now
  // and is cleared so that the next frame is judged on its own.
  forcePresent_ = false;
  if (discardDraws) return true;
  if (window_ && !headlessTarget_) {
    if (canvas_) {
      // The window's picture onto the screen: one opaque quad, texel for pixel.
      Flush();
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetClipRect(renderer_, nullptr);
      if (letterboxed()) {  // the bars beside the frame, in its background colour
        SDL_SetRenderDrawColor(renderer_, frameClear_.r, frameClear_.g, frameClear_.b, 255);
        SDL_RenderClear(renderer_);
      }
      SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      // Back to the target and clip in force before, so that drawing after Present does not land
      // in the window.
      SDL_SetRenderTarget(renderer_, current().texture);
      ApplyClip();
    } else if (direct_) {
      // The back buffer keeps the frame: show what changed of it.
      SDL_RenderFlush(renderer_);
      const FrameDamage::Rect all{0, 0, outputW_, outputH_};
      if (someShown) subBuffer_->Show(damageRects_, outputH_);
      else subBuffer_->Show(std::span(&all, 1), outputH_);
    } else {
      SDL_RenderPresent(renderer_);
    }
  } else {
    SDL_RenderFlush(renderer_);
  }
  return true;
}

// Used when held draws must become real now: before pixels are read, before a texture they show
// goes or is drawn into, and from Present. Holding ends even when nothing was held, so later
// batches of this frame go straight to SDL.
void Renderer::CommitHeldFrame() {
  holding_ = false;
  if (held_.empty()) return;
  forcePresent_ = true;  // what is in SDL's queue now has to be shown
  // The rest of the frame goes straight to the output, unrecorded: the next frame is
  // drawn whole.
  damage_.Discard();
  damage_.Invalidate();
  heldItems_.clear();
  // A batch may still be pending here. Its triangles stay and go out with the next Flush; just
  // their change records are dropped, since those belonged to the held frame.
  batchItems_.clear();
  ReplayHeld();
}

// Plays the held batches in the order they were drawn. The output is selected explicitly because
// another target may be pushed at this moment; that target and its clip are put back at the end.
void Renderer::ReplayHeld() {
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, targets_.front().texture);
  for (const HeldBatch& b : held_) {
    if (b.clipped) SDL_RenderSetClipRect(renderer_, &b.clip);
    else SDL_RenderSetClipRect(renderer_, nullptr);
    if (b.clear) {
      SDL_SetRenderDrawColor(renderer_, b.clearColor.r, b.clearColor.g, b.clearColor.b, b.clearColor.a);
      SDL_RenderClear(renderer_);
      continue;
    }
    Submit(b.texture, b.blend, b.nearest, std::span(heldVertices_).subspan(b.v0, b.vn),
           std::span(heldIndices_).subspan(b.i0, b.in));
  }
  ClearHeld();
  SDL_SetRenderTarget(renderer_, target);
  ApplyClip();
}

void Renderer::ClearHeld() {
  held_.clear();
  heldVertices_.clear();
  heldIndices_.clear();
  heldItems_.clear();
}

// For each changed rectangle, fills in the background and draws again just the held draws that
// touch it, clipped to it. The held frame must begin with a clear, which Present checks, and
// heldItems_ must match damage_'s draws one for one, which Flush sees to.
void Renderer::CommitHeldRects(const std::vector<FrameDamage::Rect>& rects) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, targets_.front().texture);
  const SDL_Color bg = held_.front().clearColor;
  long long area = 0;
  for (const FrameDamage::Rect& r : rects) {
    area += r.area();
    const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(renderer_, &rect);
    // Background must replace the old pixels, not blend over them. It is set for every rectangle
    // because an untextured Submit changes the same SDL state.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderFillRect(renderer_, &rect);
    std::size_t k = 0;
    for (std::size_t bi = 0; bi < held_.size(); ++bi) {
      const HeldBatch& b = held_[bi];
      replayIndices_.clear();
      // Items lie in batch order, so k runs through them once per rectangle. It also has to move
      // past draws that miss the rectangle, or later batches would lose their place.
      for (; k < heldItems_.size() && heldItems_[k].batch == bi; ++k) {
        const FrameDamage::Rect& d = damage_.draw(k).bounds;
        // The right and bottom edges are exclusive: a draw ending at x1 = 40 shares no pixel with
        // a rectangle starting at x0 = 40.
        if (d.x1 <= r.x0 || d.x0 >= r.x1 || d.y1 <= r.y0 || d.y0 >= r.y1) continue;
        const HeldItem& item = heldItems_[k];
        replayIndices_.insert(replayIndices_.end(), heldIndices_.begin() + item.i0,
                              heldIndices_.begin() + item.i0 + item.in);
      }
      if (b.clear || replayIndices_.empty()) continue;
      SDL_Rect clip = rect;
      if (b.clipped && !SDL_IntersectRect(&rect, &b.clip, &clip)) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      // Indices count from the batch's first vertex, so the whole vertex span is passed even when
      // only a few of its triangles are drawn.
      Submit(b.texture, b.blend, b.nearest, std::span(heldVertices_).subspan(b.v0, b.vn), replayIndices_);
    }
  }
  lastRedrawnShare_ = static_cast<double>(area) / (static_cast<double>(std::max(1, outputW_)) * std::max(1, outputH_));
  ClearHeld();
  SDL_SetRenderTarget(renderer_, target);
  ApplyClip();
}

// Reports which part of a target texture was drawn over, as fractions of its size. On a 256 x 128
// target, triangles over x 64 to 128 and y 0 to 32 give 63/256 to 129/256 across and -1/128 to
// 33/128 down.
void Renderer::NoteDrawnInto(std::span<const SDL_Vertex> vertices) {
  SDL_Texture* t = current().texture;
  if (targets_.size() == 1 || t == outputTexture()) {
    damage_.Invalidate();  // the output drawn outside the held frame
    return;
  }
  if (current().w <= 0 || current().h <= 0) return;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Each clip on the stack is already cut to the ones below it, so the last one is enough.
  if (const auto& clips = current().clips; !clips.empty()) {
    const PixelRect& c = clips.back();
    x0 = std::max(x0, static_cast<float>(c.x)), y0 = std::max(y0, static_cast<float>(c.y));
    x1 = std::min(x1, static_cast<float>(c.x + c.w)), y1 = std::min(y1, static_cast<float>(c.y + c.h));
  }
  if (x1 < x0 || y1 < y0) return;
  // A texel of margin: filtering spreads a texel into its neighbours' pixels.
  const float w = static_cast<float>(current().w), h = static_cast<float>(current().h);
  damage_.NoteTextureChanged(t, (std::floor(x0) - 1) / w, (std::floor(y0) - 1) / h, (std::ceil(x1) + 1) / w,
                             (std::ceil(y1) + 1) / h);
}

// Reading one pixel back makes the driver finish its queued work first; the value itself is thrown
// away. A forked process returns at once, before touching SDL.
void Renderer::WaitForGpu() {
  if (static_cast<long>(getpid()) != creatorPid_) return;
  Flush();
  if (holding()) CommitHeldFrame();
  std::uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}

void Renderer::Clear(Color color) {
  Flush();
  const SDL_Color c = ToSdlColor(color);
  if (holding()) {
    // A clear covers everything held before it.
    ClearHeld();
    HeldBatch b{nullptr, blend_, false, true, c, false, {}, 0, 0, 0, 0};
    held_.push_back(b);
    // Starts this frame's list of draws afresh, in step with the held lists just emptied. The
    // clear colour goes along packed, red in the lowest byte.
    damage_.Begin(outputW_, outputH_,
                  static_cast<std::uint32_t>(c.r) | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24);
    return;
  }
  if (targets_.size() > 1 && current().texture != outputTexture()) damage_.NoteTextureChanged(current().texture);
  else damage_.Invalidate();
  if (discardDraws) return;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

// Drawn as a quad without blending, so the colour and its alpha replace what is there, while the
// clip and the order among other draws still hold. Restoring the old mode flushes the quad before
// blend_ changes.
void Renderer::ClearRect(const PixelRect& rect, Color color) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const BlendMode before = blend_;
  SetBlendMode(BlendMode::None);
  const SDL_Color c = ToSdlColor(color);
  const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
  const float x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
  const SDL_Vertex v[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {0, 0}}, {{x1, y1}, c, {0, 0}}, {{x0, y1}, c, {0, 0}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  Emit(nullptr, v, kIdx);
  SetBlendMode(before);
}

void Renderer::SetBlendMode(BlendMode mode) {
  if (mode == blend_) return;
  // Flush reads the mode at the moment it runs, so it has to come before the assignment, or
  // triangles already waiting would be drawn in the new mode.
  Flush();
  blend_ = mode;
}

void Renderer::SetNearestSampling(bool on) {
  if (on == nearest_) return;
  Flush();
  nearest_ = on;
}

// Flush resets batchTexture_ to null, so the new texture is stored after it. Null also stands for
// untextured triangles.
void Renderer::BeginBatch(SDL_Texture* texture) {
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
}

// Appends one draw, shifting its indices by the vertices already waiting: with 4 in the batch, 0 1
// 2 0 2 3 becomes 4 5 6 4 6 7. Without indices the vertices are taken in threes and a remainder is
// left out, so 7 vertices give two triangles.
void Renderer::Emit(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  BeginBatch(texture);
  const std::size_t indexStart = batchIndices_.size();
  const int base = static_cast<int>(batchVertices_.size());
  batchVertices_.insert(batchVertices_.end(), vertices.begin(), vertices.end());
  if (indices.empty()) {
    const int n = static_cast<int>(vertices.size()) / 3 * 3;
    for (int i = 0; i < n; ++i) batchIndices_.push_back(base + i);
  } else {
    // Indices are checked against this draw's own vertices. Once base is added, a negative one
    // would reach into an earlier draw and a too large one past this draw's end.
    const int count = static_cast<int>(vertices.size());
    const std::size_t n = indices.size() / 3 * 3;
    for (std::size_t i = 0; i < n; i += 3) {
      const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // bad triangle
      batchIndices_.push_back(base + a);
      batchIndices_.push_back(base + b);
      batchIndices_.push_back(base + c);
    }
  }
  if (recording()) {
    // Its record for working out what changed from the last frame shown.
    PendingItem item{static_cast<std::uint32_t>(indexStart),
                     static_cast<std::uint32_t>(batchIndices_.size() - indexStart),
                     {},
                     1e30f,
                     1e30f,
                     -1e30f,
                     -1e30f};
    for (const SDL_Vertex& v : vertices) {
      item.x0 = std::min(item.x0, v.position.x), item.x1 = std::max(item.x1, v.position.x);
      item.y0 = std::min(item.y0, v.position.y), item.y1 = std::max(item.y1, v.position.y);
    }
    // Covers the geometry alone. Flush mixes in the texture, blend mode, sampling and clip, which
    // are shared by the whole batch.
    std::uint64_t h = HashBytes(0x84222325cbf29ce4ull, vertices.data(), vertices.size_bytes());
    item.draw.hash = HashBytes(h, indices.data(), indices.size_bytes());
    // A straight quad, texture axes along the screen's: which part of the texture it shows.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (vertices.size() == 4 && indices.size() == 6 && std::equal(indices.begin(), indices.end(), kQuad)) {
      const SDL_Vertex* q = vertices.data();
      if (q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
          q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
          q[0].tex_coord.y == q[1].tex_coord.y && q[2].tex_coord.y == q[3].tex_coord.y &&
          q[0].tex_coord.x == q[3].tex_coord.x && q[1].tex_coord.x == q[2].tex_coord.x) {
        // u0 and v0 belong to the left and top edge on screen, even for a mirrored quad: with
        // corner 0 at x = 100, u = 0 and corner 1 at x = 20, u = 1, u0 becomes 1 and u1 becomes 0.
        const bool flipX = q[1].position.x < q[0].position.x, flipY = q[3].position.y < q[0].position.y;
        item.draw.quad = true;
        item.draw.u0 = flipX ? q[1].tex_coord.x : q[0].tex_coord.x;
        item.draw.u1 = flipX ? q[0].tex_coord.x : q[1].tex_coord.x;
        item.draw.v0 = flipY ? q[3].tex_coord.y : q[0].tex_coord.y;
        item.draw.v1 = flipY ? q[0].tex_coord.y : q[3].tex_coord.y;
      }
    }
    batchItems_.push_back(item);
  }
  // Keep single calls to a size every backend digests.
  if (batchVertices_.size() > 60000) Flush();
}

// Ends the pending batch with the blend mode, sampling, clip and target in force now, so callers
// flush before they change one of these. Held batches keep a copy of that state; the others are
// submitted at once.
void Renderer::Flush() {
  // Vertices can be waiting without indices, when every triangle was rejected, so they are cleared
  // as well.
  if (batchIndices_.empty()) {
    batchVertices_.clear();
    batchItems_.clear();
    batchTexture_ = nullptr;
    return;
  }
  if (holding()) {
    HeldBatch b{batchTexture_,
                blend_,
                nearest_,
                false,
                {},
                false,
                {},
                heldVertices_.size(),
                batchVertices_.size(),
                heldIndices_.size(),
                batchIndices_.size()};
    const auto& clips = current().clips;
    if (!clips.empty()) {
      b.clipped = true;
      b.clip = {clips.back().x, clips.back().y, clips.back().w, clips.back().h};
    }
    if (recording()) {
      // The batch's state goes into every draw's hash; its clip limits their bounds.
      const std::uintptr_t t = reinterpret_cast<std::uintptr_t>(batchTexture_);
      const int state[7] = {static_cast<int>(blend_), nearest_, b.clipped, b.clip.x, b.clip.y, b.clip.w, b.clip.h};
      const std::uint64_t stateHash = HashBytes(HashBytes(0x100000001b3ull, &t, sizeof t), state, sizeof state);
      const FrameDamage::Rect clip =
          b.clipped ? FrameDamage::Rect{b.clip.x, b.clip.y, b.clip.x + b.clip.w, b.clip.y + b.clip.h}
                    : FrameDamage::Rect{0, 0, outputW_, outputH_};
      for (PendingItem& item : batchItems_) {
        FrameDamage::Draw& d = item.draw;
        d.hash = (d.hash ^ stateHash) * 0x100000001b3ull;
        d.hash ^= d.hash >> 31;
        d.texture = batchTexture_;
        // A pixel of margin around the triangles' extent.
        d.bounds = {std::max(clip.x0, static_cast<int>(std::floor(item.x0)) - 1),
                    std::max(clip.y0, static_cast<int>(std::floor(item.y0)) - 1),
                    std::min(clip.x1, static_cast<int>(std::ceil(item.x1)) + 1),
                    std::min(clip.y1, static_cast<int>(std::ceil(item.y1)) + 1)};
        // A draw wholly outside its clip gets the empty rectangle but is still recorded, which
        // keeps heldItems_ and damage_ in step.
        if (d.bounds.empty()) d.bounds = {};
        // Item offsets count from the batch's start, so the present lengths of held_ and
        // heldIndices_ are added. This must happen before the batch itself is appended below.
        heldItems_.push_back({static_cast<std::uint32_t>(held_.size()),
                              static_cast<std::uint32_t>(heldIndices_.size()) + item.i0, item.in});
        damage_.Add(d);
      }
    }
    heldVertices_.insert(heldVertices_.end(), batchVertices_.begin(), batchVertices_.end());
    heldIndices_.insert(heldIndices_.end(), batchIndices_.begin(), batchIndices_.end());
    held_.push_back(b);
  } else {
    NoteDrawnInto(batchVertices_);
    Submit(batchTexture_, blend_, nearest_, batchVertices_, batchIndices_);
  }
  stats_.batches++;
  stats_.vertices += static_cast<int>(batchVertices_.size());
  batchVertices_.clear();
  batchIndices_.clear();
  batchItems_.clear();
  batchTexture_ = nullptr;
}

void Renderer::Submit(SDL_Texture* texture, BlendMode blend, bool nearest, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices) {
  if (discardDraws) return;
  const SDL_BlendMode mode = ToSdlBlend(blend);
  if (texture) {
    // SDL sets a texture's sampling at once, for its queued draws too: send those first.
    const SDL_ScaleMode want = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now != want) {
      SDL_RenderFlush(renderer_);
      SDL_SetTextureScaleMode(texture, want);
    }
  }
  // SDL takes the blend mode for geometry from the texture when there is one, and from the
  // renderer's draw state otherwise.
  if (texture) SDL_SetTextureBlendMode(texture, mode);
  else SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (software_) {
    // SDL's software rasteriser cannot take large triangles of large textures as they are.
    softwareGeometry_.Submit(renderer_, texture, vertices, indices, width(), height());
  } else {
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
}

void Renderer::DrawQuad(Texture* texture, const PixelRect& src, const QuadCorners& corners, Color color) {
  if (!texture) {
    FillQuad(corners, color);
    return;
  }
  SDL_Texture* t = texture->ForRenderer(renderer_);
  // Without an SDL texture for this renderer the draw is left out, rather than filled with plain
  // colour as for a null texture.
  if (!t) return;
  DrawQuad(t, texture->width(), texture->height(), src, corners, color);
}

void Renderer::DrawQuad(SDL_Texture* texture, int tw, int th, const PixelRect& src, const QuadCorners& corners,
                        Color color) {
  if (color.a <= 0) return;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture && tw > 0 && th > 0) {
    // Texels to fractions of the texture: in one 128 wide, src.x = 32 and src.w = 32 give u from
    // 0.25 to 0.5.
    u0 = src.x / static_cast<float>(tw);
    v0 = src.y / static_cast<float>(th);
    u1 = (src.x + src.w) / static_cast<float>(tw);
    v1 = (src.y + src.h) / static_cast<float>(th);
  }
  const SDL_Color c = ToSdlColor(color);
  const SDL_Vertex v[4] = {
      {{corners[0].x, corners[0].y}, c, {u0, v0}},
      {{corners[1].x, corners[1].y}, c, {u1, v0}},
      {{corners[2].x, corners[2].y}, c, {u1, v1}},
      {{corners[3].x, corners[3].y}, c, {u0, v1}},
  };
  // Corners run round the quad from the one showing src's top left. Emit looks for exactly this
  // index pattern to recognise a straight quad, so keep the two alike.
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  Emit(texture, v, kIdx);
}

void Renderer::FillQuad(const QuadCorners& corners, Color color) {
  DrawQuad(static_cast<SDL_Texture*>(nullptr), 0, 0, {}, corners, color);
}

void Renderer::FillRect(float x, float y, float w, float h, Color color) {
  FillQuad({Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}}, color);
}

void Renderer::DrawGeometry(Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  SDL_Texture* t = nullptr;
  if (texture) {
    t = texture->ForRenderer(renderer_);
    if (!t) return;
  }
  Emit(t, vertices, indices);
}

void Renderer::DrawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  Emit(texture, vertices, indices);
}

// Called after each change of clip or target, because SDL's own clip does not follow the
// per-target stacks kept here.
void Renderer::ApplyClip() {
  const auto& clips = current().clips;
  if (clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    const PixelRect& p = clips.back();
    const SDL_Rect r{p.x, p.y, p.w, p.h};
    SDL_RenderSetClipRect(renderer_, &r);
  }
}

// Stores the overlap with the clip below it, so a pop needs just the previous entry: 80, 80, 50 x
// 50 inside 0, 0, 100 x 100 becomes 80, 80, 20 x 20. Rectangles that do not meet give one of zero
// size, which is not the same as no clip.
void Renderer::PushClipRect(const PixelRect& rect) {
  Flush();
  PixelRect r = rect;
  r.w = std::max(0, r.w);
  r.h = std::max(0, r.h);
  auto& clips = current().clips;
  if (!clips.empty()) {
    const PixelRect& o = clips.back();
    const int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    const int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  clips.push_back(r);
  ApplyClip();
}

void Renderer::PopClipRect() {
  Flush();
  auto& clips = current().clips;
  // A pop with nothing pushed is ignored.
  if (!clips.empty()) clips.pop_back();
  ApplyClip();
}

std::optional<PixelRect> Renderer::clipRect() const {
  const auto& clips = current().clips;
  if (clips.empty()) return std::nullopt;
  return clips.back();
}

// Sizes below 1 are raised to 1. The new texture is not cleared here, so draw or clear all of it
// before showing it.
SDL_Texture* Renderer::CreateTargetTexture(int w, int h) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
  if (!t) {
    LogError(std::string("Renderer: cannot create a target texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  damage_.NoteTextureChanged(t);  // maybe at the address of one shown before
  return t;
}

// Null pushes the output itself. The new entry starts without clips; those of the target below
// stay in its own entry and come back with PopTarget.
void Renderer::PushTarget(SDL_Texture* target) {
  Flush();
  // Keep the order of the output's draws and the target's where it matters: when a held
  // draw shows the target (it must show it as it was), or the target is the output.
  if (holding() && (!target || std::any_of(held_.begin(), held_.end(),
                                           [target](const HeldBatch& b) { return b.texture == target; })))
    CommitHeldFrame();
  TargetState s;
  s.texture = target;
  if (target) SDL_QueryTexture(target, nullptr, nullptr, &s.w, &s.h);
  else {
    s.w = outputW_;
    s.h = outputH_;
    s.texture = outputTexture();
  }
  targets_.push_back(std::move(s));
  SDL_SetRenderTarget(renderer_, current().texture);
  ApplyClip();
}

void Renderer::PopTarget() {
  if (targets_.size() <= 1) return;
  // Before the pop, so that the pending batch still lands in the target it was drawn for.
  Flush();
  targets_.pop_back();
  SDL_SetRenderTarget(renderer_, current().texture);
  ApplyClip();
}

// Gives tightly packed rows of four bytes per pixel for the current target. A held frame is
// committed first, since its draws have not reached the output yet. On failure it returns false,
// with w and h already set.
bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
  Flush();
  if (holding()) CommitHeldFrame();
  w = width();
  h = height();
  if (w <= 0 || h <= 0) return false;
  rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  // Read the whole target, whatever clip is in force.
  if (!current().clips.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Rect all{0, 0, w, h};
  const int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4);
  ApplyClip();
  if (rc != 0) {
    LogError(std::string("Renderer: cannot read pixels back: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
