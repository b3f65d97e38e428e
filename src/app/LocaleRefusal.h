#pragma once
// The start-up check that closes the program for users whose regional
// settings name one of a fixed list of languages.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ILocale;
class IMessageBox;
class TApplication;

// Windows language identifiers, searched in this order.
extern const std::array<std::uint16_t, 31> RefusedLanguageIds;

// The locale's hexadecimal language text (at most its first 9 characters)
// as 16 bits; nothing when it is empty or not hexadecimal.
std::optional<std::uint16_t> ParseLocaleLanguageId(std::string_view text);

bool IsRefusedLanguageId(std::uint16_t languageId);

// Reads the user's default locale; a locale that cannot be read or parsed
// is not refused.
bool IsRefusedLocale(ILocale& locale);

// The message box texts are kept scrambled in the program. Unscramble turns
// the stored form into the readable one in place; Scramble is its inverse.
void Unscramble(std::string& text);
std::string Scramble(std::string_view readable);

// The stored (scrambled) caption, 8 characters, and text, 46 characters.
std::string StoredRefusalCaption();
std::string StoredRefusalText();

// When the locale is refused: shows the error message box, asks the event
// loop to end and processes pending messages once so the request is
// registered. The start-up goes on; the loop ends at its first turn.
// True when the locale was refused.
bool RunLocaleRefusal(ILocale& locale, IMessageBox& messageBox, TApplication& application);
