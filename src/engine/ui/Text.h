#pragma once
// A UTF-8 text in a rect (DejaVu Sans by default, Cyrillic included): font size in
// canvas units, colour, one of nine alignments, wrapping at the rect's width, and an
// optional best fit that shrinks the size until the text fits the rect. The picture is
// rendered at the screen's pixel size and re-rendered only when what it shows changes.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UIRect.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1;
  std::string fontPath;  // empty: DejaVu Sans (Bold for the bold style)

  // The picture for the current state, rendered for pixelScale screen pixels per
  // canvas unit (cached). Null for empty text or a missing font.
  std::shared_ptr<Texture> RenderTexture(float pixelScale);
  // The font size used after best fit (fontSize without it), for pixelScale.
  int ResolvedFontSize(float pixelScale);

  void PopulateMesh(UIMesh& mesh) const override;
  Texture* mainTexture() const override { return texture_.get(); }
  // Unwrapped size of the text in canvas units.
  Vec2 PreferredSize() const override;
  void Draw(Renderer& renderer, float groupAlpha) override;
  void ReadFields(FieldReader& f) override;

 private:
  TextLayoutRequest Request(int pixelSize, float pixelScale) const;
  bool Fits(int size, float pixelScale);

  std::shared_ptr<Texture> texture_;
  float texturePixelScale_ = 1;
  TextLayoutRequest textureRequest_;  // what texture_ shows: the same text is not looked up again
  // Best-fit result for the inputs it was found for.
  std::string fitText_;
  Vec2 fitRect_{-1, -1};
  int fitMin_ = 0, fitMax_ = 0, fitSize_ = 0;
  float fitScale_ = 0;
};

}  // namespace engine
