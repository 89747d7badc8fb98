/*
 * Turns a string into a textured quad. Draw asks RenderTexture for the picture, which settles the
 * font size, builds a layout request and rasterizes it if the request or the pixel scale changed;
 * PopulateMesh then sizes and crops the quad from texture_ and texturePixelScale_. PopulateMesh
 * therefore adds nothing until a picture has been rendered.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TextLayoutRequest Text::Request(int pixelSize, float pixelScale) const {
  TextLayoutRequest r;
  r.text = text;
  r.pixelSize = std::max(1, pixelSize);
  r.style = fontStyle;
  r.lineSpacing = lineSpacing;
  r.fontPath = fontPath;
  // Relies on the alignments being numbered left, centre, right within each row, so the remainder
  // is the column.
  r.alignX = static_cast<int>(alignment) % 3;
  if (horizontalOverflow == HorizontalWrapMode::Wrap) {
    const float w = rectTransform()->rect().width * pixelScale;
    // At least 1, because a wrapWidth of 0 means no wrapping, as PreferredSize uses it.
    r.wrapWidth = std::max(1, static_cast<int>(std::floor(w + 0.5f)));
  }
  return r;
}

bool Text::Fits(int size, float pixelScale) {
  const int px = static_cast<int>(std::lround(size * pixelScale));
  const TextBlock b = TextRasterizer::Get().Layout(Request(px, pixelScale));
  const UIRect r = rectTransform()->rect();
  // Best fit shrinks a long number or word rather than splitting it over two lines.
  return !b.brokeWord && b.height() <= r.height * pixelScale + 0.5f && b.width <= r.width * pixelScale + 0.5f;
}

int Text::ResolvedFontSize(float pixelScale) {
  if (!resizeTextForBestFit) return fontSize;
  const UIRect r = rectTransform()->rect();
  if (fitText_ == text && fitRect_ == r.size() && fitMin_ == resizeTextMinSize && fitMax_ == resizeTextMaxSize &&
      fitScale_ == pixelScale)
    return fitSize_;
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  // Largest size in lo..hi that fits; lo when none does.
  while (lo < hi) {
    // Rounds up so the search ends: with lo 10 and hi 11, rounding down would try 10 again and
    // again. Halving assumes that sizes above one that does not fit do not fit either.
    const int mid = (lo + hi + 1) / 2;
    if (Fits(mid, pixelScale)) lo = mid;
    else hi = mid - 1;
  }
  fitText_ = text, fitRect_ = r.size(), fitMin_ = resizeTextMinSize, fitMax_ = resizeTextMaxSize;
  fitScale_ = pixelScale, fitSize_ = lo;
  return lo;
}

std::shared_ptr<Texture> Text::RenderTexture(float pixelScale) {
  // Written as a negated test so that NaN is caught along with zero and negative scales.
  if (!(pixelScale > 0) || !std::isfinite(pixelScale)) pixelScale = 1;
  const int size = ResolvedFontSize(pixelScale);
  const int px = static_cast<int>(std::lround(size * pixelScale));
  TextLayoutRequest request = Request(px, pixelScale);
  // A null texture_ does not count as cached, so a render that gave nothing is tried again on the
  // next call.
  if (texture_ && texturePixelScale_ == pixelScale && request.Key() == textureRequest_.Key()) return texture_;
  texture_ = TextRasterizer::Get().Render(request);
  texturePixelScale_ = pixelScale;
  textureRequest_ = std::move(request);
  return texture_;
}

Vec2 Text::PreferredSize() const {
  TextLayoutRequest r = Request(fontSize, 1);
  // Measured at scale 1, where a pixel equals a canvas unit, and with fontSize even when best fit
  // is on.
  r.wrapWidth = 0;
  const TextBlock b = TextRasterizer::Get().Layout(r);
  return {static_cast<float>(b.width), static_cast<float>(b.height())};
}

void Text::PopulateMesh(UIMesh& mesh) const {
  if (!texture_) return;
  const UIRect r = rectTransform()->rect();
  // Converts picture pixels back to canvas units: 300 pixels at scale 1.5 span 200 units.
  const float k = 1.0f / texturePixelScale_;
  float w = texture_->width() * k, h = texture_->height() * k;
  const Vec2 f = AnchorFraction(alignment);
  Vec2 mn(r.x + (r.width - w) * f.x, r.y + (r.height - h) * f.y);
  // v is 1 at the quad's bottom and 0 at its top, as the picture's first row is the top one.
  Vec2 uvMin(0, 1), uvMax(1, 0);
  if (verticalOverflow == VerticalWrapMode::Truncate && h > r.height && r.height > 0) {
    // Keep the part of the block that the rect holds, from the aligned edge.
    const float keep = r.height / h;
    // For a block 200 high in a rect of 150, keep is 0.75. Top alignment shows v from 0 to 0.75,
    // bottom from 0.25 to 1, and middle from 0.125 to 0.875.
    if (f.y >= 1) {  // top aligned: keep the top rows
      uvMin.y = keep;
      mn.y = r.yMax() - r.height;
    } else if (f.y <= 0) {
      uvMax.y = 1 - keep;
      mn.y = r.y;
    } else {
      uvMin.y = 0.5f + keep * 0.5f;
      uvMax.y = 0.5f - keep * 0.5f;
      mn.y = r.y;
    }
    h = r.height;
  }
  mesh.AddQuad(mn, mn + Vec2(w, h), uvMin, uvMax, color);
}

void Text::Draw(Renderer& renderer, float groupAlpha) {
  Canvas* c = canvas();
  if (!c || text.empty()) return;
  // The scale is read on each draw, so a change of canvas scale alone is enough to render the
  // picture again.
  RenderTexture(c->scaleFactor());
  if (!texture_) return;
  UIMesh mesh;
  PopulateMesh(mesh);
  DrawMesh(renderer, mesh, texture_.get(), groupAlpha);
}

}  // namespace engine
