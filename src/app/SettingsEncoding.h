#pragma once
// The settings file's text encoding: UTF-8; UTF-16 with a byte-order mark,
// as Windows editors save "Unicode" text; and Windows-1252 for older files
// that are not valid UTF-8. The program always writes UTF-8.

#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined
// become the control characters of the same number.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-16 bytes (without their byte-order mark) as UTF-8; unpaired surrogates
// and a last odd byte each become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// A file's bytes as UTF-8 text, without a byte-order mark: converted from
// UTF-16 when they start with its mark (little or big endian), else from
// Windows-1252 when they are not valid UTF-8.
std::string DecodeSettingsText(std::string_view bytes);
