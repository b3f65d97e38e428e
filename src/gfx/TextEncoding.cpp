#include "gfx/TextEncoding.h"

#include <cstdint>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// What a lead byte announces: the sequence length (0 for a byte that cannot
// start one), the value bits it carries, and the smallest code point a
// sequence of that length may encode (anything below is overlong).
struct LeadByte {
  std::size_t length;
  std::uint32_t bits;
  std::uint32_t minimum;
};

LeadByte DecodeLead(unsigned char lead) {
  if ((lead & 0xE0u) == 0xC0u) return {2, lead & 0x1Fu, 0x80};
  if ((lead & 0xF0u) == 0xE0u) return {3, lead & 0x0Fu, 0x800};
  if ((lead & 0xF8u) == 0xF0u) return {4, lead & 0x07u, 0x10000};
  return {0, 0, 0};
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80u) {
      result.push_back(char16_t(lead));
      ++i;
      continue;
    }
    const LeadByte sequence = DecodeLead(lead);
    if (sequence.length == 0) {
      result.push_back(kReplacement);
      ++i;
      continue;
    }
    std::uint32_t code = sequence.bits;
    std::size_t taken = 1;
    while (taken < sequence.length && i + taken < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3Fu);
      ++taken;
    }
    i += taken;
    const bool complete = taken == sequence.length;
    if (!complete || code < sequence.minimum || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      result.push_back(kReplacement);
    } else if (code >= 0x10000) {
      code -= 0x10000;
      result.push_back(char16_t(0xD800 + (code >> 10)));
      result.push_back(char16_t(0xDC00 + (code & 0x3FFu)));
    } else {
      result.push_back(char16_t(code));
    }
  }
  return result;
}
