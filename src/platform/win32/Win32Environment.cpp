#include "platform/win32/Win32.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Text.h"

std::optional<std::string> TWin32Environment::GetVariable(const std::string& name) {
  const std::wstring wideName = Utf8ToWide(name);
  std::wstring value(64, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), DWORD(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();  // defined and empty
    }
    if (length < value.size()) {
      value.resize(length);
      return WideToUtf8(value);
    }
    value.resize(length);  // the size asked for includes the terminating zero
  }
}

std::string TWin32Locale::UserDefaultLanguageText() {
  wchar_t buffer[9] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, buffer, 9) == 0) return {};
  return WideToUtf8(buffer);
}
