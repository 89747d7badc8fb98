/*
 * Checks a table's text in two stages: first the byte encoding, then whether
 * TLabelLocalize::ParseTable finds any entry. The first problem found is returned as a message.
 */
#include "gui/LanguageTableCheck.h"

#include <cstdint>

#include "gui/TLabelLocalize.h"

namespace {

// The offset of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t FirstBadUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<std::uint8_t>(s[i]);
    int extra = 0;
    std::uint32_t min = 0, cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      // The smallest code point each length may carry rejects overlong forms: C0 80 decodes to 0,
      // below 0x80. C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes.
      extra = 1, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return i;
    }
    if (i + extra >= s.size()) return i;  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<std::uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string ProblemOfLanguageTable(std::string_view text) {
  if (const std::size_t bad = FirstBadUtf8(text); bad != std::string_view::npos) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < bad; ++i) line += text[i] == '\n';
    return "not UTF-8 text (byte " + std::to_string(bad) + ", line " + std::to_string(line) + ")";
  }
  if (TLabelLocalize::ParseTable(text).empty()) return "no key\\value lines";
  return {};
}
