// The compiled help files beside the program: one per language, each a
// compiled HTML help file holding every page.
#ifdef FRAMLET_HELP_DIR

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "lang/LanguageTexts.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(HelpFilesTest, EachLanguageHasItsCompiledHelpWithEveryPage) {
  for (UiLanguage language : {LanguageEnglish, LanguageGerman}) {
    const std::string path = std::string(FRAMLET_HELP_DIR) + "/" + std::string(LanguageName[language]) + ".CHM";
    SCOPED_TRACE(path);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "ITSF");  // the compiled help signature
    for (const char* page : {"/index.html", "/grab.html", "/menu.html", "/magnifier.html", "/files.html"}) {
      EXPECT_NE(bytes.find(page), std::string::npos) << page;
    }
  }
}

}  // namespace

#endif
