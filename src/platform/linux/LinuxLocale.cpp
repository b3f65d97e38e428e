#include <array>
#include <cstdio>
#include <string_view>

#include "platform/linux/LinuxSystem.h"

namespace {

struct TLocaleId {
  std::string_view Language;   // ISO 639 code
  std::string_view Territory;  // ISO 3166 code; empty: the language's default
  std::string_view Modifier;   // "latin", "cyrillic" or empty
  std::uint16_t Id;
};

// Windows' identifiers of the languages and territories people set; the
// first row of a language without territory is its default.
constexpr TLocaleId kLocaleIds[] = {
    {"ar", "", "", 0x0401},   {"ar", "SA", "", 0x0401}, {"ar", "IQ", "", 0x0801},
    {"ar", "EG", "", 0x0C01}, {"ar", "LY", "", 0x1001}, {"ar", "DZ", "", 0x1401},
    {"ar", "MA", "", 0x1801}, {"ar", "TN", "", 0x1C01}, {"ar", "OM", "", 0x2001},
    {"ar", "YE", "", 0x2401}, {"ar", "SY", "", 0x2801}, {"ar", "JO", "", 0x2C01},
    {"ar", "LB", "", 0x3001}, {"ar", "KW", "", 0x3401}, {"ar", "AE", "", 0x3801},
    {"ar", "BH", "", 0x3C01}, {"ar", "QA", "", 0x4001}, {"bg", "", "", 0x0402},
    {"cs", "", "", 0x0405},   {"pl", "", "", 0x0415},   {"ro", "", "", 0x0418},
    {"ro", "MD", "", 0x0818}, {"ru", "", "", 0x0419},   {"ru", "MD", "", 0x0819},
    {"hr", "", "", 0x041A},   {"hr", "BA", "", 0x101A}, {"sr", "", "latin", 0x081A},
    {"sr", "", "", 0x0C1A},   {"sr", "ME", "", 0x301A}, {"sk", "", "", 0x041B},
    {"sq", "", "", 0x041C},   {"tr", "", "", 0x041F},   {"uk", "", "", 0x0422},
    {"be", "", "", 0x0423},   {"sl", "", "", 0x0424},   {"fa", "", "", 0x0429},
    {"hu", "", "", 0x040E},   {"bs", "", "", 0x141A},   {"de", "", "", 0x0407},
    {"de", "CH", "", 0x0807}, {"de", "AT", "", 0x0C07}, {"de", "LU", "", 0x1007},
    {"de", "LI", "", 0x1407}, {"en", "", "", 0x0409},   {"en", "GB", "", 0x0809},
    {"en", "AU", "", 0x0C09}, {"en", "CA", "", 0x1009}, {"en", "NZ", "", 0x1409},
    {"en", "IE", "", 0x1809}, {"en", "ZA", "", 0x1C09}, {"en", "IN", "", 0x4009},
    {"fr", "", "", 0x040C},   {"fr", "BE", "", 0x080C}, {"fr", "CA", "", 0x0C0C},
    {"fr", "CH", "", 0x100C}, {"es", "", "", 0x0C0A},   {"es", "MX", "", 0x080A},
    {"it", "", "", 0x0410},   {"it", "CH", "", 0x0810}, {"nl", "", "", 0x0413},
    {"nl", "BE", "", 0x0813}, {"pt", "", "", 0x0816},   {"pt", "BR", "", 0x0416},
    {"da", "", "", 0x0406},   {"sv", "", "", 0x041D},   {"nb", "", "", 0x0414},
    {"no", "", "", 0x0414},   {"nn", "", "", 0x0814},   {"fi", "", "", 0x040B},
    {"el", "", "", 0x0408},   {"he", "", "", 0x040D},   {"ja", "", "", 0x0411},
    {"ko", "", "", 0x0412},   {"zh", "", "", 0x0804},   {"zh", "TW", "", 0x0404},
};

struct TLocaleParts {
  std::string Language;
  std::string Territory;
  std::string Modifier;
};

// "ll_CC.codeset@modifier": each part after the language may be missing.
TLocaleParts SplitLocale(const std::string& locale) {
  TLocaleParts parts;
  std::string rest = locale;
  const std::size_t at = rest.find('@');
  if (at != std::string::npos) {
    parts.Modifier = rest.substr(at + 1);
    rest.erase(at);
  }
  const std::size_t dot = rest.find('.');
  if (dot != std::string::npos) rest.erase(dot);
  const std::size_t underscore = rest.find('_');
  parts.Language = rest.substr(0, underscore);
  if (underscore != std::string::npos) parts.Territory = rest.substr(underscore + 1);
  return parts;
}

}  // namespace

std::optional<std::uint16_t> WindowsLanguageIdOf(const std::string& posixLocale) {
  if (posixLocale == "C" || posixLocale == "POSIX" || posixLocale.rfind("C.", 0) == 0) return 0x0409;
  const TLocaleParts parts = SplitLocale(posixLocale);
  if (parts.Language.empty()) return std::nullopt;
  const TLocaleId* fallback = nullptr;
  for (const TLocaleId& entry : kLocaleIds) {
    if (entry.Language != parts.Language) continue;
    if (!entry.Modifier.empty()) {
      if (entry.Modifier == parts.Modifier) return entry.Id;
      continue;
    }
    if (!entry.Territory.empty() && entry.Territory == parts.Territory) return entry.Id;
    if (entry.Territory.empty() && !fallback) fallback = &entry;
  }
  if (fallback) return fallback->Id;
  return std::nullopt;
}

std::string TLinuxLocale::UserDefaultLanguageText() {
  // Windows' user default locale is the user's regional formats (dates,
  // numbers, currency), not the language of the interface. Of the POSIX
  // categories that the desktops' "Formats" setting sets together (LC_TIME,
  // LC_NUMERIC, LC_MONETARY, ...), LC_TIME stands for them: it is the one
  // Windows' formats page shows first and the one users most often set on
  // its own. LC_MESSAGES, the interface language, is not asked.
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const std::string value = environment_.GetVariable(name).value_or("");
    if (value.empty()) continue;
    const std::optional<std::uint16_t> id = WindowsLanguageIdOf(value);
    if (!id) return {};
    char text[5];
    std::snprintf(text, sizeof text, "%04X", unsigned(*id));
    return text;
  }
  return "0409";  // no locale set: the C locale
}
