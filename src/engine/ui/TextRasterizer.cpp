/*
 * Breaks UTF-8 text into lines with SDL_ttf and renders them into one white RGBA picture, which
 * leaves the colour to whoever draws it. Layout and Render both get their font through FontFor,
 * and Render calls Layout for the lines before it copies each one into place. Open fonts are kept
 * by path, size and bold flag, and finished pictures by their whole request, so an equal request
 * gets the same texture back. Layout results are not kept and are measured again on each call.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr std::size_t kCacheLimit = 256;
}

TextRasterizer& TextRasterizer::Get() {
  static TextRasterizer* instance = new TextRasterizer();  // lives to process exit
  return *instance;
}

TextRasterizer::TextRasterizer() {
  // SDL_ttf is started only if it is not already running.
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_) LogError(std::string("Text: SDL_ttf did not start: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() = default;

TTF_Font* TextRasterizer::Font(const std::string& path, int pixelSize, bool synthBold) {
  if (!ttfReady_) return nullptr;
  // Clamped before the key is built, so sizes 1000 and 5000 share one open font.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const auto key = std::make_tuple(path, pixelSize, synthBold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  // A failed open is not remembered in fonts_ and is tried again on the next call, but each path
  // is logged only once.
  if (!f && !reportedMissing_[path]) {
    reportedMissing_[path] = true;
    LogError("Text: cannot open font " + path + ": " + TTF_GetError());
  }
  if (f && synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (f) fonts_[key] = f;
  return f;
}

TTF_Font* TextRasterizer::FontFor(const TextLayoutRequest& r) {
  std::string path = r.fontPath;
  if (path.empty()) path = r.style == FontStyle::Bold ? kDefaultBoldFont : kDefaultFont;
  // Only a custom font gets synthetic bold; the default font has a bold file of its own.
  return Font(path, r.pixelSize, !r.fontPath.empty() && r.style == FontStyle::Bold);
}

int TextRasterizer::LineWidth(TTF_Font* font, const std::string& line) {
  if (line.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

TextBlock TextRasterizer::Layout(const TextLayoutRequest& r) {
  TextBlock block;
  TTF_Font* font = FontFor(r);
  if (!font) return block;
  const float spacing = std::isfinite(r.lineSpacing) && r.lineSpacing > 0 ? r.lineSpacing : 1.0f;
  block.lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing)));
  std::size_t start = 0;
  // The <= gives an empty text one empty line, and lets "a\n" end with an empty second line.
  while (start <= r.text.size()) {
    std::size_t end = r.text.find('\n', start);
    if (end == std::string::npos) end = r.text.size();
    std::string para = r.text.substr(start, end - start);
    // Drops the carriage return of a CRLF line end, which would otherwise be measured and drawn.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (r.wrapWidth <= 0 || LineWidth(font, para) <= r.wrapWidth) {
      block.lines.push_back(para);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i <= para.size()) {
        std::size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        const std::string word = para.substr(i, sp - i);
        i = sp + 1;
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The joined line is measured as a whole, so the space between the words counts towards
        // the limit.
        if (LineWidth(font, candidate) <= r.wrapWidth) {
          line = candidate;
          continue;
        }
        if (!line.empty()) block.lines.push_back(line);
        line.clear();
        if (LineWidth(font, word) <= r.wrapWidth) {
          line = word;
          continue;
        }
        // A word wider than the line is broken between characters.
        block.brokeWord = true;
        std::size_t k = 0;
        while (k < word.size()) {
          // UTF-8 continuation bytes have the bits 10xxxxxx; stepping over them keeps a character
          // whole, such as a two-byte Cyrillic letter.
          std::size_t next = k + 1;
          while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
          const std::string ch = word.substr(k, next - k);
          // An empty line takes its first character even if that is too wide, so no empty line is
          // pushed before it.
          if (!line.empty() && LineWidth(font, line + ch) > r.wrapWidth) {
            block.lines.push_back(line);
            line.clear();
          }
          line += ch;
          k = next;
        }
      }
      // Pushes what is still open; after a broken word this is its tail and the words that fitted
      // behind it.
      block.lines.push_back(line);
    }
    if (end >= r.text.size()) break;
    start = end + 1;
  }
  for (const std::string& l : block.lines) block.width = std::max(block.width, LineWidth(font, l));
  return block;
}

std::shared_ptr<Texture> TextRasterizer::Render(const TextLayoutRequest& r) {
  if (r.text.empty()) return nullptr;
  if (auto it = cache_.find(r); it != cache_.end()) {
    it->second.lastUse = ++useClock_;
    return it->second.texture;
  }
  TTF_Font* font = FontFor(r);
  if (!font) return nullptr;
  const TextBlock block = Layout(r);
  const int w = std::max(1, block.width), h = std::max(1, block.height());
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  const int ascentPad = 0;
  for (std::size_t li = 0; li < block.lines.size(); ++li) {
    const std::string& line = block.lines[li];
    if (line.empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // R,G,B,A bytes
    SDL_FreeSurface(s);
    if (!conv) continue;
    const int lw = conv->w;
    // In a picture 100 wide, a line of 60 starts at 20 when centred and at 40 when right aligned.
    const int x0 = r.alignX == 1 ? (w - lw) / 2 : r.alignX == 2 ? w - lw : 0;
    const int y0 = static_cast<int>(li) * block.lineHeight + ascentPad;
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
      const int ty = y0 + y;
      if (ty < 0 || ty >= h) continue;
      // Surface rows may be padded, so they are stepped by pitch rather than by width times 4.
      const auto* src = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
      for (int x = 0; x < lw; ++x) {
        const int tx = x0 + x;
        if (tx < 0 || tx >= w) continue;
        std::uint8_t* dst = &rgba[(static_cast<std::size_t>(ty) * w + tx) * 4];
        const std::uint8_t* p = src + x * 4;
        // A line's surface can reach into the next line's rows when the spacing is tight. Keeping
        // the more opaque pixel stops the clear background of a later line from erasing glyphs
        // already copied.
        if (p[3] >= dst[3]) std::memcpy(dst, p, 4);
      }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
  }
  auto tex = std::make_shared<Texture>(w, h, std::move(rgba), "text");
  ++renders_;
  // Dropping half at once means the next sort comes only after 128 more pictures. A texture that a
  // caller still holds outlives its entry through the shared pointer.
  if (cache_.size() >= kCacheLimit) {
    // Drop the least recently used half.
    std::vector<std::pair<std::uint64_t, TextLayoutRequest>> order;
    for (const auto& [k, e] : cache_) order.push_back({e.lastUse, k});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < order.size() / 2; ++i) cache_.erase(order[i].second);
  }
  cache_[r] = Entry{tex, ++useClock_};
  return tex;
}

}  // namespace engine
