#include "platform/win32/Win32Text.h"

#include "gfx/TextEncoding.h"
#include "platform/win32/Win32.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t on Windows");

std::wstring Utf8ToWide(std::string_view text) {
  const std::u16string wide = Utf8ToUtf16(text);
  return std::wstring(wide.begin(), wide.end());
}

std::string WideToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string result(std::size_t(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length, nullptr,
                        nullptr);
  }
  return result;
}
