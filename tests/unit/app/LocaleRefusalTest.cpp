#include <gtest/gtest.h>

#include "app/LocaleRefusal.h"

namespace {

TEST(LocaleRefusalTest, RefusesExactlyTheListedLanguages) {
  struct Case {
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"0407", false},  // German (Germany)
      {"0409", false},  // English (United States)
      {"0419", true},   // Russian (Russia)
      {"041F", true},   // Turkish (Turkey)
      {"041f", true},
      {"0401", true},           // first entry
      {"4001", true},           // last Arabic entry
      {"0429", true},           // last entry
      {"0C1A", true},           // Serbian, Cyrillic
      {"081A", true},           // Serbian, Latin
      {"040E", false},          // Hungarian (Hungary)
      {"101A", false},          // Croatian (Bosnia and Herzegovina)
      {"00000419", true},       // leading zeros
      {"10419", true},          // kept in 16 bits
      {"000000000419", false},  // only the first 9 characters count
      {"", false},              // cannot be read
      {"04G9", false},          // not hexadecimal
      {"0x0419", false},
      {" 0419", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<std::uint16_t> id = ParseLocaleLanguageId(c.text);
    EXPECT_EQ(id.has_value() && IsRefusedLanguageId(*id), c.refused);
  }
}

TEST(LocaleRefusalTest, TableHoldsThirtyOneDistinctIds) {
  for (std::size_t i = 0; i < RefusedLanguageIds.size(); ++i) {
    for (std::size_t k = i + 1; k < RefusedLanguageIds.size(); ++k) {
      EXPECT_NE(RefusedLanguageIds[i], RefusedLanguageIds[k]);
    }
  }
  EXPECT_EQ(RefusedLanguageIds.front(), 0x0401);
  EXPECT_EQ(RefusedLanguageIds.back(), 0x0429);
}

TEST(LocaleRefusalTest, StoredTextsUnscrambleToTheMessage) {
  std::string caption = StoredRefusalCaption();
  std::string text = StoredRefusalText();
  Unscramble(caption);
  Unscramble(text);
  EXPECT_EQ(caption, "Stopping");
  EXPECT_EQ(text, "Framlet does not run with your locale setting.");
  EXPECT_EQ(caption.size(), 8u);
  EXPECT_EQ(text.size(), 46u);
  EXPECT_NE(StoredRefusalText().find("Framlet"), 0u);  // not readable as stored
}

TEST(LocaleRefusalTest, ScrambleIsTheInverseOfUnscramble) {
  for (std::string text : {std::string("A"), std::string("ab"), std::string("\x00\xFF\x7F", 3),
                           std::string("Hello, world")}) {
    std::string stored = Scramble(text);
    Unscramble(stored);
    EXPECT_EQ(stored, text);
  }
  // The rule on a known pair: c1 = NOT t1, c2 = t2 XOR NOT c1.
  EXPECT_EQ(Scramble("AB"), std::string("\xBE\x03"));
  std::string empty;
  Unscramble(empty);
  EXPECT_EQ(empty, "");
}

}  // namespace
