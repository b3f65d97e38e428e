#include "app/SettingsEncoding.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += char(codePoint);
  } else if (codePoint < 0x800) {
    out += char(0xC0 | (codePoint >> 6));
    out += char(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += char(0xE0 | (codePoint >> 12));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  } else {
    out += char(0xF0 | (codePoint >> 18));
    out += char(0x80 | ((codePoint >> 12) & 0x3F));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  }
}

constexpr std::uint32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What the lead byte of a multi-byte sequence announces.
struct TSequence {
  std::size_t Length = 0;
  std::uint32_t LeadBits = 0;
  std::uint32_t Smallest = 0;  // the smallest code point that needs this length
};

bool SequenceOf(unsigned char lead, TSequence& sequence) {
  if ((lead & 0xE0) == 0xC0) {
    sequence = {2, lead & 0x1Fu, 0x80};
  } else if ((lead & 0xF0) == 0xE0) {
    sequence = {3, lead & 0x0Fu, 0x800};
  } else if ((lead & 0xF8) == 0xF0) {
    sequence = {4, lead & 0x07u, 0x10000};
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    TSequence sequence;
    if (!SequenceOf(lead, sequence) || bytes.size() - i < sequence.Length) return false;
    std::uint32_t codePoint = sequence.LeadBits;
    for (std::size_t k = 1; k < sequence.Length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if (!IsContinuation(next)) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past Unicode are invalid.
    if (codePoint < sequence.Smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return false;
    }
    i += sequence.Length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte <= 0x9F) {
      AppendUtf8(out, Windows1252High[byte - 0x80]);
    } else {
      AppendUtf8(out, byte);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  const auto unitAt = [&](std::size_t i) -> std::uint32_t {
    const unsigned char first = static_cast<unsigned char>(bytes[i]);
    const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t unit = unitAt(i);
    if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
      i += 2;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, ReplacementCharacter);
    } else {
      AppendUtf8(out, unit);
    }
  }
  // A file cut in the middle of a code unit.
  if (i < bytes.size()) AppendUtf8(out, ReplacementCharacter);
  return out;
}

std::string DecodeSettingsText(std::string_view bytes) {
  constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
  constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
  constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";
  if (bytes.starts_with(Utf16LittleEndianMark))
    return Utf16ToUtf8(bytes.substr(Utf16LittleEndianMark.size()), false);
  if (bytes.starts_with(Utf16BigEndianMark))
    return Utf16ToUtf8(bytes.substr(Utf16BigEndianMark.size()), true);
  if (bytes.starts_with(Utf8Mark)) bytes.remove_prefix(Utf8Mark.size());
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}
