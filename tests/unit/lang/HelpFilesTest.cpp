// The compiled help files beside the program: one per language, each a
// compiled HTML help file holding every page.
#ifdef FRAMLET_HELP_DIR

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "lang/LanguageTexts.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
  file.seekg(0);
  file.read(bytes.data(), std::streamsize(bytes.size()));
  return bytes;
}

TEST(HelpFilesTest, EachLanguageHasItsCompiledHelpWithEveryPage) {
  for (UiLanguage language : {LanguageEnglish, LanguageGerman}) {
    std::string path = FRAMLET_HELP_DIR;
    path += '/';
    path += LanguageName[language];
    path += ".CHM";
    SCOPED_TRACE(path);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "ITSF");  // the compiled help signature
    for (const char* page :
         {"/index.html", "/grab.html", "/menu.html", "/magnifier.html", "/files.html"}) {
      EXPECT_NE(bytes.find(page), std::string::npos) << page;
    }
  }
}

}  // namespace

#endif
