/*
 * Draws a sprite as a quad and answers questions about what that quad hides. Corners go from the
 * sprite's own space through the node's transform to the world, then through ctx.view to target
 * pixels; Draw, CoversTargetOpaque and AddSolidRects share that path, so they speak of the same
 * quad. With a mask interaction, Draw first calls UpdateMasked, which rebakes a clipped copy when
 * its stored key no longer matches, and draws that copy instead of the texture. DrawTight then
 * picks one quad or runs of blocks from the texture's coverage. AddSolidRects reports what
 * DrawTight draws unblended, so the conditions of both must change together.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {

// 2D part of a node transform: world = (a c; b d) * local + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Matrices are indexed by column: columns 0 and 1 hold the images of the x and y axes, column 3
  // the translation.
  static Affine2 From(const Mat4& m) { return {m[0].x, m[0].y, m[1].x, m[1].y, m[3].x, m[3].y}; }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 Inverse() const {
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-20f) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // this ∘ o
  Affine2 operator*(const Affine2& o) const {
    // Applies o first, then this one, so o's translation is also turned and scaled before this
    // translation is added. UpdateMasked relies on that order.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
};

// Local corners of a sprite's quad (picture top-left, top-right, bottom-right,
// bottom-left), mirrored about the pivot by the flips.
std::array<Vec2, 4> LocalCorners(const Sprite& s, bool flipX, bool flipY) {
  const Vec2 size = s.size();
  // With size 2 x 1 and pivot (0.25, 0.5), x runs from -0.5 to 1.5 and y from -0.5 to 0.5. After
  // flipX, x0 is 0.5 and x1 is -1.5: the corners still belong to the same corners of the picture,
  // so the source rectangle needs no change to draw it mirrored.
  float x0 = -s.pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  return {Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}, Vec2{x0, y0}};
}

double PtrKey(const void* p) { return static_cast<double>(reinterpret_cast<std::uintptr_t>(p)); }

bool SameKey(const std::vector<double>& a, const std::vector<double>& b) {
  // The key grows with each mask in use, so a mask added or removed shows up here; the check also
  // keeps b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-4 * std::max(1.0, std::abs(a[i]))) return false;
  return true;
}

}  // namespace

bool SpriteRenderer::IsVisible() const {
  // A missing texture does not hide the sprite, since Draw then fills the quad with the colour.
  // pixelsPerUnit must be positive because UpdateMasked divides by it.
  return sprite && color.a > 0 && sprite->rect.w > 0 && sprite->rect.h > 0 && sprite->pixelsPerUnit > 0;
}

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
  // Without a sprite or node all four corners are (0, 0), so a caller that needs a real quad
  // checks for both first.
  std::array<Vec2, 4> out{};
  if (!sprite || !node()) return out;
  const Affine2 m = Affine2::From(node()->localToWorld());
  const auto local = LocalCorners(*sprite, flipX, flipY);
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(local[i]);
  return out;
}

bool SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
  if (!sprite) return false;
  const auto c = WorldCorners();
  // Starts from a real corner and widens, as rotation and flips can make any of the four the
  // extreme one.
  min = max = c[0];
  for (int i = 1; i < 4; ++i) {
    min = glm::min(min, c[i]);
    max = glm::max(max, c[i]);
  }
  return true;
}

bool SpriteRenderer::LookKey(std::uint64_t& key) const {
  // The hash below holds neither the blend mode nor the state of the masks, so sprites that depend
  // on them get no key. On false, key is left untouched.
  if (blendMode != BlendMode::Alpha || maskInteraction != MaskInteraction::None || !sprite || !node()) return false;
  const float look[] = {color.r, color.g, color.b, color.a, sprite->pivot.x, sprite->pivot.y, sprite->pixelsPerUnit};
  // The texture's version is hashed along with its address, because SetPixels changes the picture
  // in place. Each rect pair is packed into 64 bits; the low half goes through uint32 so that a
  // negative y, such as -1, cannot spread its sign bits over x.
  key = HashLook(
      InstanceId(), reinterpret_cast<std::uintptr_t>(sprite.get()),
      reinterpret_cast<std::uintptr_t>(sprite->texture.get()), sprite->texture ? sprite->texture->version() : 0,
      static_cast<std::uint64_t>(sprite->rect.x) << 32 | static_cast<std::uint32_t>(sprite->rect.y),
      static_cast<std::uint64_t>(sprite->rect.w) << 32 | static_cast<std::uint32_t>(sprite->rect.h),
      static_cast<std::uint64_t>(sortingOrder), node()->poseVersion(), (flipX ? 1u : 0u) | (flipY ? 2u : 0u));
  key = HashLook(key, HashFloats(look, sizeof look / sizeof look[0]));
  return true;
}

bool SpriteRenderer::CoversTargetOpaque(const DrawContext& ctx) const {
  // False is the cautious answer: it is given for everything that could let something underneath
  // show through, even if it happens not to.
  if (!IsVisible() || !node() || !sprite->texture || maskInteraction != MaskInteraction::None || color.a < 1.0f)
    return false;
  if (blendMode != BlendMode::Alpha && blendMode != BlendMode::None) return false;
  // This flag speaks for the whole texture, so an opaque region of a texture with clear texels
  // elsewhere is also turned down.
  if (!sprite->texture->coverage().opaque) return false;
  // An upright quad holding the whole target.
  const auto world = WorldCorners();
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = ctx.view.Apply(world[i]);
  constexpr float kEps = 1e-3f;
  // The first case is a quad turned by 0 or 180 degrees, with its top edge level; the second is a
  // quarter turn either way, with its top edge vertical.
  const bool upright = (std::abs(px[0].y - px[1].y) < kEps && std::abs(px[0].x - px[3].x) < kEps) ||
                       (std::abs(px[0].x - px[1].x) < kEps && std::abs(px[0].y - px[3].y) < kEps);
  if (!upright) return false;
  // Corners 0 and 2 are opposite each other, so they span the box in both cases; min and max take
  // care of flips and turns.
  const float x0 = std::min(px[0].x, px[2].x), x1 = std::max(px[0].x, px[2].x);
  const float y0 = std::min(px[0].y, px[2].y), y1 = std::max(px[0].y, px[2].y);
  return x0 <= kEps && y0 <= kEps && x1 >= static_cast<float>(ctx.width) - kEps &&
         y1 >= static_cast<float>(ctx.height) - kEps;
}

void SpriteRenderer::AddSolidRects(const DrawContext& ctx, std::vector<std::array<float, 4>>& out) const {
  // What DrawTight draws without blending: the solid blocks of a large picture at full
  // strength; only upright quads, so each block is a rectangle on the target.
  if (!IsVisible() || !node() || !sprite->texture || maskInteraction != MaskInteraction::None || color.a < 1.0f ||
      blendMode != BlendMode::Alpha || ctx.renderer.isSoftware())
    return;
  const PixelRect& src = sprite->rect;
  // The same limit as kMinTexels in DrawTight: a smaller picture is drawn whole and blended there,
  // so it has no unblended blocks to report.
  if (src.w * src.h < 192 * 192) return;
  Texture::Coverage const& cov = sprite->texture->coverage();
  if (cov.solidBlocks == 0) return;
  const auto world = WorldCorners();
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = ctx.view.Apply(world[i]);
  constexpr float kEps = 1e-3f;
  if (std::abs(px[1].y - px[0].y) > kEps || std::abs(px[3].x - px[0].x) > kEps) return;  // turned
  // Target pixels per texel, negative along an axis where the quad is mirrored; this is why the
  // corners are sorted before they are stored.
  const float sx = (px[1].x - px[0].x) / static_cast<float>(src.w),
              sy = (px[3].y - px[0].y) / static_cast<float>(src.h);
  constexpr int B = Texture::Coverage::kBlock;
  // Blocks are counted from the texture's corner, not the region's. For src.x = 40 and src.w = 100
  // the columns run from 40 / 32 = 1 to 139 / 32 = 4.
  for (int by = std::max(0, src.y / B); by <= std::min(cov.rows - 1, (src.y + src.h - 1) / B); ++by)
    for (int bx = std::max(0, src.x / B); bx <= std::min(cov.columns - 1, (src.x + src.w - 1) / B); ++bx) {
      if (!cov.solid[static_cast<std::size_t>(by) * cov.columns + bx]) continue;
      // Cuts the block to the region: column 1 spans texels 32 to 64, but with src.x = 40 only 40
      // to 64 count. At sx = 2 and px[0].x = 10 that is 10 to 58 on the target.
      const int tx0 = std::max(src.x, bx * B), tx1 = std::min(src.x + src.w, (bx + 1) * B);
      const int ty0 = std::max(src.y, by * B), ty1 = std::min(src.y + src.h, (by + 1) * B);
      const float x0 = px[0].x + sx * static_cast<float>(tx0 - src.x),
                  x1 = px[0].x + sx * static_cast<float>(tx1 - src.x);
      const float y0 = px[0].y + sy * static_cast<float>(ty0 - src.y),
                  y1 = px[0].y + sy * static_cast<float>(ty1 - src.y);
      out.push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    }
}

// Needs a sprite and a node, which Draw has checked, and leaves masked_ set on return, even for a
// sprite without a texture.
void SpriteRenderer::UpdateMasked(DrawContext& ctx) {
  const auto& masks = ctx.MasksOf(maskGroup);
  const Affine2 spriteToWorld = Affine2::From(node()->localToWorld());

  // Everything the bake depends on; a bake happens only when it changes.
  std::vector<double>& key = keyScratch_;
  // The scratch vector is a member, so it keeps its capacity and building the key on each masked
  // draw rarely allocates.
  key.clear();
  key.insert(key.end(),
             {PtrKey(sprite.get()), PtrKey(sprite->texture.get()), double(sprite->rect.x), double(sprite->rect.y),
              double(sprite->rect.w), double(sprite->rect.h), double(sprite->pivot.x), double(sprite->pivot.y),
              double(sprite->pixelsPerUnit), double(flipX), double(flipY), double(static_cast<int>(maskInteraction))});
  struct MaskUse {
    const SpriteMask* mask;
    Affine2 spriteToMask;
  };
  std::vector<MaskUse> uses;
  uses.reserve(masks.size());
  for (const SpriteMask* m : masks) {
    // Skipped masks enter neither the key nor the union. If none is left, coverage is 0
    // everywhere: VisibleInsideMask hides the whole sprite and VisibleOutsideMask shows all of it.
    if (!m->IsActiveAndEnabled() || !m->sprite) continue;
    // Goes from sprite space to the world and on into the mask's space. When sprite and mask move
    // together under one parent this product stays the same up to rounding, so no new bake is
    // needed.
    const Affine2 rel = Affine2::From(m->node()->worldToLocal()) * spriteToWorld;
    uses.push_back({m, rel});
    key.insert(key.end(), {double(m->InstanceId()), PtrKey(m->sprite.get()), PtrKey(m->sprite->texture.get()),
                           double(m->alphaCutoff), rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty});
  }
  if (masked_ && SameKey(key, maskedKey_)) return;
  maskedKey_ = key;

  // Bake: the sprite's region with alpha scaled by the masks' coverage.
  const Sprite& s = *sprite;
  const int w = s.rect.w, h = s.rect.h;
  // White at full alpha stands for a sprite without a texture, which the draw colour then tints
  // like a solid rect.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4, 255);
  const Texture* src = s.texture.get();
  const Vec2 size = s.size();
  // The left and top edges of the unflipped picture: rows run downwards while local y grows
  // upwards, so j is subtracted from y1.
  const float x0 = -s.pivot.x * size.x, y1 = (1 - s.pivot.y) * size.y;
  const bool inside = maskInteraction == MaskInteraction::VisibleInsideMask;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      std::uint8_t* px = &out[(static_cast<std::size_t>(j) * w + i) * 4];
      if (src) {
        const int sx = s.rect.x + i, sy = s.rect.y + j;
        // A sprite's rect may reach past its texture; texels out there become clear instead of
        // being read.
        if (sx >= 0 && sy >= 0 && sx < src->width() && sy < src->height()) {
          const std::uint8_t* sp = &src->pixels()[(static_cast<std::size_t>(sy) * src->width() + sx) * 4];
          px[0] = sp[0];
          px[1] = sp[1];
          px[2] = sp[2];
          px[3] = sp[3];
        } else {
          px[3] = 0;
        }
      }
      if (px[3] == 0) continue;
      // Texel centre in the sprite's space; flips mirror it like the drawn quad.
      Vec2 local{x0 + (i + 0.5f) / s.pixelsPerUnit, y1 - (j + 0.5f) / s.pixelsPerUnit};
      // With x0 = -0.25 and 100 pixels per unit, texel 0 has its centre at -0.245, and at 0.245
      // when flipped.
      if (flipX) local.x = -local.x;
      if (flipY) local.y = -local.y;
      float cover = 0;
      for (const MaskUse& u : uses) {
        float a = SpriteAlphaAtLocal(*u.mask->sprite, u.spriteToMask.Apply(local));
        if (u.mask->alphaCutoff > 0) a = a > u.mask->alphaCutoff ? 1.0f : 0.0f;
        // The largest alpha wins, so overlapping masks form a union and do not add up; once it
        // reaches 1, further masks cannot change it.
        cover = std::max(cover, a);
        if (cover >= 1) break;
      }
      const float keep = inside ? cover : 1 - cover;
      // Only alpha is scaled; the colours stay as they are. Adding 0.5 rounds to nearest: 255 at
      // half coverage gives 127.5 + 0.5 = 128.
      px[3] = static_cast<std::uint8_t>(px[3] * keep + 0.5f);
    }
  }
  // At an unchanged size the same Texture is refilled, so its GPU copy is updated in place and not
  // created anew.
  if (masked_ && masked_->width() == w && masked_->height() == h) masked_->SetPixels(w, h, std::move(out));
  else masked_ = std::make_shared<Texture>(w, h, std::move(out), s.name + " (masked)");
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!IsVisible() || !node()) return;
  Texture* tex = sprite->texture.get();
  PixelRect src = sprite->rect;
  if (maskInteraction != MaskInteraction::None) {
    UpdateMasked(ctx);
    tex = masked_.get();
    // The copy holds just the sprite's region, so its source rectangle starts at zero.
    src = {0, 0, sprite->rect.w, sprite->rect.h};
  } else if (masked_) {
    // Frees the copy once masking is switched off; switching it on again bakes afresh.
    masked_.reset();
    maskedKey_.clear();
  }
  const auto world = WorldCorners();
  QuadCorners px;
  for (int i = 0; i < 4; ++i) px[i] = ctx.view.Apply(world[i]);
  // Reached only by unmasked sprites, since a masked one always has its baked picture.
  if (!tex) {
    ctx.renderer.SetBlendMode(blendMode);
    ctx.renderer.FillQuad(px, color);
    return;
  }
  DrawTight(ctx.renderer, *tex, src, px, color, blendMode);
}

void DrawTight(Renderer& renderer, Texture& tex, const PixelRect& src, const QuadCorners& px, Color color,
               BlendMode blend) {
  // Small pictures, and blends where a clear texel still changes the picture, go whole.
  constexpr int kMinTexels = 192 * 192;
  const bool clearIsNothing = blend == BlendMode::Alpha || blend == BlendMode::Additive;
  if (!clearIsNothing || src.w * src.h < kMinTexels) {
    renderer.SetBlendMode(blend);
    renderer.DrawQuad(&tex, src, px, color);
    return;
  }
  const Texture::Coverage& cov = tex.coverage();
  const bool whole = src.x == 0 && src.y == 0 && src.w == tex.width() && src.h == tex.height();
  // Upright, texel for pixel on whole pixels: every pixel samples one texel's centre, so
  // nearest sampling gives the filtered picture exactly.
  auto onPixel = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
  // The width and height are compared with their sign, so mirrored quads do not qualify. A 256
  // texel wide region from x = 10 to 266 does, but not from 10.5 to 266.5.
  const bool texelForPixel = onPixel(px[0].x) && onPixel(px[0].y) && std::abs(px[1].y - px[0].y) < 1e-3f &&
                             std::abs(px[3].x - px[0].x) < 1e-3f && std::abs(px[1].x - px[0].x - src.w) < 1e-3f &&
                             std::abs(px[3].y - px[0].y - src.h) < 1e-3f;
  // A scope object, so that nearest sampling is switched off again on each of the returns below.
  struct NearestScope {
    Renderer& r;
    NearestScope(Renderer& renderer, bool on) : r(renderer) { r.SetNearestSampling(on); }
    ~NearestScope() { r.SetNearestSampling(false); }
  } nearest(renderer, texelForPixel);
  // An opaque picture drawn at full strength covers what is under it: no blending needed.
  if (whole && cov.opaque && blend == BlendMode::Alpha && color.a >= 1.0f) {
    renderer.SetBlendMode(BlendMode::None);
    renderer.DrawQuad(&tex, src, px, color);
    return;
  }
  // The software renderer copies straight quads to whole pixels: pieces would not meet.
  // Blocks that are opaque through and through go without blending (they cover what is
  // under them), the rest blended.
  const bool split = blend == BlendMode::Alpha && color.a >= 1.0f && cov.solidBlocks > 0;
  // With no block to leave out and none to draw unblended, pieces would only cost extra quads.
  if ((cov.emptyBlocks == 0 && !split) || renderer.isSoftware()) {
    renderer.SetBlendMode(blend);
    renderer.DrawQuad(&tex, src, px, color);
    return;
  }
  // The chosen blocks, as runs along each row of blocks.
  constexpr int B = Texture::Coverage::kBlock;
  const Vec2 du = px[1] - px[0], dv = px[3] - px[0];
  // Maps a texel corner to the target along the quad's own edges, so it holds for turned and
  // mirrored quads too. Neighbouring pieces compute the same point for a shared corner and meet
  // without a gap. For src.x = 40 and src.w = 100, texel 64 lies at u = 24 / 100 = 0.24.
  auto at = [&](int tx, int ty) {
    const float u = static_cast<float>(tx - src.x) / static_cast<float>(src.w);
    const float v = static_cast<float>(ty - src.y) / static_cast<float>(src.h);
    return px[0] + du * u + dv * v;
  };
  const int bx0 = std::max(0, src.x / B), bx1 = std::min(cov.columns - 1, (src.x + src.w - 1) / B);
  const int by0 = std::max(0, src.y / B), by1 = std::min(cov.rows - 1, (src.y + src.h - 1) / B);
  // Joins neighbouring chosen blocks of a row into one quad. In a region 160 texels wide from 0,
  // the flags 0 1 1 0 1 give two quads: texels 32 to 96 and 128 to 160.
  auto drawRuns = [&](auto&& chosen) {
    for (int by = by0; by <= by1; ++by) {
      const int ty0 = std::max(src.y, by * B), ty1 = std::min(src.y + src.h, (by + 1) * B);
      int bx = bx0;
      while (bx <= bx1) {
        if (!chosen(static_cast<std::size_t>(by) * cov.columns + bx)) {
          ++bx;
          continue;
        }
        const int start = bx;
        while (bx <= bx1 && chosen(static_cast<std::size_t>(by) * cov.columns + bx)) ++bx;
        // Here bx is one past the run's last block, so bx * B is the run's right edge before it is
        // cut to the region.
        const int tx0 = std::max(src.x, start * B), tx1 = std::min(src.x + src.w, bx * B);
        const PixelRect part{tx0, ty0, tx1 - tx0, ty1 - ty0};
        renderer.DrawQuad(&tex, part, {at(tx0, ty0), at(tx1, ty0), at(tx1, ty1), at(tx0, ty1)}, color);
      }
    }
  };
  // The two passes choose separate blocks, so none is drawn twice, which would darken or thicken
  // half-clear edges.
  if (split) {
    renderer.SetBlendMode(BlendMode::None);
    drawRuns([&](std::size_t i) { return cov.solid[i] != 0; });
    renderer.SetBlendMode(blend);
    drawRuns([&](std::size_t i) { return cov.blocks[i] && !cov.solid[i]; });
  } else {
    renderer.SetBlendMode(blend);
    drawRuns([&](std::size_t i) { return cov.blocks[i] != 0; });
  }
}

}  // namespace engine
