#pragma once
// Turns UTF-8 text into pictures with SDL_ttf: opens each font file once per pixel
// size, breaks text into lines that fit a width, and keeps the rendered textures of
// recent (text, size, style, width, alignment) combinations so an unchanged text is
// never rendered twice. Glyphs are white; the UI tints them with the text's colour.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

enum class FontStyle { Normal, Bold };

struct TextLayoutRequest {
  std::string text;
  int pixelSize = 40;
  FontStyle style = FontStyle::Normal;
  int wrapWidth = 0;  // pixels; 0 or less: no wrapping
  int alignX = 0;     // lines within the block: 0 left, 1 centre, 2 right
  float lineSpacing = 1;
  std::string fontPath;  // empty: the default font of the style
  auto Key() const { return std::tie(text, pixelSize, style, wrapWidth, alignX, lineSpacing, fontPath); }
  bool operator<(const TextLayoutRequest& o) const { return Key() < o.Key(); }
};

struct TextBlock {
  std::vector<std::string> lines;
  int width = 0;           // widest line, pixels
  int lineHeight = 0;      // pixels between baselines
  bool brokeWord = false;  // a word wider than the wrap width was broken between characters
  int height() const { return static_cast<int>(lines.size()) * lineHeight; }
};

class TextRasterizer {
 public:
  static TextRasterizer& Get();

  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Null (with one error line per file) when the font cannot be opened.
  TTF_Font* Font(const std::string& path, int pixelSize, bool synthBold = false);
  TTF_Font* FontFor(const TextLayoutRequest& r);

  // Breaks the text at spaces and newlines so that lines fit the wrap width (a word
  // longer than the width is broken between characters).
  TextBlock Layout(const TextLayoutRequest& r);

  // The rendered block (cached); null for empty text or a missing font.
  std::shared_ptr<Texture> Render(const TextLayoutRequest& r);

  std::size_t renderCount() const { return renders_; }
  std::size_t cacheSize() const { return cache_.size(); }
  void ClearCache() { cache_.clear(); }

 private:
  TextRasterizer();
  ~TextRasterizer();
  int LineWidth(TTF_Font* font, const std::string& line);

  struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUse = 0;
  };
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
  std::map<std::string, bool> reportedMissing_;
  std::map<TextLayoutRequest, Entry> cache_;
  std::uint64_t useClock_ = 0;
  std::size_t renders_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine
