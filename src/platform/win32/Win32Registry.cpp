#include "platform/win32/Win32.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Text.h"

namespace {

HKEY RootKey(TRegistryRoot root) {
  return root == TRegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// The path without its leading and trailing backslashes, as RegOpenKeyEx
// wants it.
std::wstring SubKeyOf(const std::string& keyPath) {
  std::wstring path = Utf8ToWide(keyPath);
  const std::size_t first = path.find_first_not_of(L'\\');
  if (first == std::wstring::npos) return {};
  const std::size_t last = path.find_last_not_of(L'\\');
  return path.substr(first, last - first + 1);
}

// An open key, closed on every path.
class TOpenKey {
 public:
  TOpenKey(TRegistryRoot root, const std::string& keyPath) {
    if (RegOpenKeyExW(RootKey(root), SubKeyOf(keyPath).c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~TOpenKey() {
    if (key_) RegCloseKey(key_);
  }
  TOpenKey(const TOpenKey&) = delete;
  TOpenKey& operator=(const TOpenKey&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

bool TWin32Registry::KeyExists(TRegistryRoot root, const std::string& keyPath) {
  return TOpenKey(root, keyPath).Get() != nullptr;
}

std::optional<std::string> TWin32Registry::ReadString(TRegistryRoot root, const std::string& keyPath,
                                                      const std::string& valueName) {
  TOpenKey key(root, keyPath);
  if (!key.Get()) return std::nullopt;
  const std::wstring name = Utf8ToWide(valueName);
  DWORD type = 0;
  DWORD bytes = 0;
  // The value may grow between the two calls; ask again until it fits.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
      return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = DWORD(value.size() * sizeof(wchar_t));
    const LSTATUS status = RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(value.data()), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    value.resize(size / sizeof(wchar_t));
    // A stored string may or may not end with its zero.
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return WideToUtf8(value);
  }
  return std::nullopt;
}
