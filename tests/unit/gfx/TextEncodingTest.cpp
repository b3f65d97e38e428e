#include <gtest/gtest.h>

#include "gfx/TextEncoding.h"

namespace {

TEST(Utf8ToUtf16, ConvertsAndReplacesIllFormedSequences) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"ascii", "C:\\Bilder\\0001.png", u"C:\\Bilder\\0001.png"},
      {"two bytes", "\xC3\xBC", u"\u00FC"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"four bytes become a surrogate pair", "\xF0\x9F\x93\xB7", u"\U0001F4F7"},
      {"empty", "", u""},
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"truncated at the end", "a\xE2\x82", u"a\uFFFD"},
      {"truncated before ascii", "\xC3z", u"\uFFFDz"},
      {"overlong", "\xC0\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"invalid lead byte", "\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
}

}  // namespace
