#include "app/LocaleRefusal.h"

#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "ui/Application.h"

const std::array<std::uint16_t, 31> RefusedLanguageIds = {
    0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001,  // Arabic
    0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001,  // Arabic
    0x0402, 0x0405, 0x0415, 0x0418, 0x0419, 0x041A, 0x0C1A, 0x041B,
    0x041C, 0x041F, 0x0422, 0x0423, 0x0424, 0x081A, 0x0429};

namespace {

constexpr std::size_t LocaleTextLimit = 9;  // the size of GetLocaleInfo's buffer

// "Stopping" and "Framlet does not run with your locale setting."
constexpr std::string_view StoredCaption = "\xAC\x27\xB7\x38\xB7\x21\xB0\x28";
constexpr std::string_view StoredText =
    "\xB9\x34\xAA\x38\xAB\x31\xBA\x65\xFE\x6E\xF4\x78\xA7\x36\xA6\x2D"
    "\xF2\x7F\xF5\x64\xBB\x33\xA5\x2E\xB9\x66\xE0\x70\xFA\x77\xA8\x3B"
    "\xAB\x37\xA9\x3A\xA0\x7F\xF3\x69\xE2\x69\xFF\x6E\xF6\x27";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint8_t Not(std::uint8_t byte) { return static_cast<std::uint8_t>(~byte); }

}  // namespace

std::optional<std::uint16_t> ParseLocaleLanguageId(std::string_view text) {
  text = text.substr(0, LocaleTextLimit);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | std::uint64_t(digit);
  }
  return static_cast<std::uint16_t>(value);
}

bool IsRefusedLanguageId(std::uint16_t languageId) {
  for (std::uint16_t refused : RefusedLanguageIds) {
    if (refused == languageId) return true;
  }
  return false;
}

bool IsRefusedLocale(ILocale& locale) {
  const std::optional<std::uint16_t> languageId =
      ParseLocaleLanguageId(locale.UserDefaultLanguageText());
  return languageId && IsRefusedLanguageId(*languageId);
}

void Unscramble(std::string& text) {
  if (text.empty()) return;
  // From the end towards the start, so each byte's predecessor is still the
  // stored one.
  for (std::size_t i = text.size() - 1; i >= 1; --i) {
    text[i] = char(std::uint8_t(text[i]) ^ Not(std::uint8_t(text[i - 1])));
  }
  text[0] = char(Not(std::uint8_t(text[0])));
}

std::string Scramble(std::string_view readable) {
  std::string stored(readable);
  if (stored.empty()) return stored;
  stored[0] = char(Not(std::uint8_t(readable[0])));
  for (std::size_t i = 1; i < stored.size(); ++i) {
    stored[i] = char(std::uint8_t(readable[i]) ^ Not(std::uint8_t(stored[i - 1])));
  }
  return stored;
}

std::string StoredRefusalCaption() { return std::string(StoredCaption); }
std::string StoredRefusalText() { return std::string(StoredText); }

bool RunLocaleRefusal(ILocale& locale, IMessageBox& messageBox, TApplication& application) {
  if (!IsRefusedLocale(locale)) return false;
  std::string caption = StoredRefusalCaption();
  std::string text = StoredRefusalText();
  Unscramble(caption);
  Unscramble(text);
  messageBox.Show(text, caption, MessageBoxFlags::IconError | MessageBoxFlags::Ok);
  application.Terminate();
  application.ProcessMessages();
  return true;
}
