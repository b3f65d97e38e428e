#pragma once
// The settings file's text encoding: UTF-8, and Windows-1252 for older files
// that are not valid UTF-8.

#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined
// become the control characters of the same number.
std::string Windows1252ToUtf8(std::string_view bytes);

// A file's bytes as UTF-8 text: without a UTF-8 byte-order mark, and
// converted from Windows-1252 when they are not valid UTF-8.
std::string DecodeSettingsText(std::string_view bytes);
