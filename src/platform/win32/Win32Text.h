#pragma once
// Program text is UTF-8; the W functions take and give UTF-16.

#include <string>
#include <string_view>

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
