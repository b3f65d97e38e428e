#include <gtest/gtest.h>

#include "app/SettingsEncoding.h"

namespace {

TEST(SettingsEncodingTest, RecognisesWellFormedUtf8Only) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"ASCII", "DelayTime=5", true},
      {"two-byte letter",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       true},
      {"euro sign", "\xE2\x82\xAC", true},
      {"four-byte symbol", "\xF0\x9F\x98\x80", true},
      {"NUL byte", std::string("a\0b", 3), true},
      {"Windows-1252 umlaut",
       "Gr\xF6\xDF"
       "e",
       false},
      {"stray continuation byte", "\x80", false},
      {"truncated sequence", "\xC3", false},
      {"overlong slash", "\xC0\xAF", false},
      {"UTF-16 surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  }
}

TEST(SettingsEncodingTest, DecodesOldFilesAsWindows1252) {
  EXPECT_EQ(DecodeSettingsText("C:\\Gr\xF6\xDF"
                               "e\\"),
            "C:\\Größe\\");
  EXPECT_EQ(DecodeSettingsText("\x80\x9F\x81"), "€Ÿ\xC2\x81");  // 0x81 is undefined: U+0081
  EXPECT_EQ(DecodeSettingsText("C:\\Größe\\"), "C:\\Größe\\");
  EXPECT_EQ(DecodeSettingsText("\xEF\xBB\xBF[General]"), "[General]");  // byte-order mark dropped
}

TEST(SettingsEncodingTest, DecodesUtf16WithItsByteOrderMark) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"little endian", std::string("\xFF\xFE[\0G\0]\0\r\0\n\0", 12), "[G]\r\n"},
      {"big endian", std::string("\xFE\xFF\0[\0G\0]\0\r\0\n", 12), "[G]\r\n"},
      {"letters past ASCII", std::string("\xFF\xFE\xF6\0\xAC\x20", 6), "ö€"},
      {"surrogate pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
      {"unpaired high surrogate", std::string("\xFF\xFE\x3D\xD8" "a\0", 6), "\xEF\xBF\xBD" "a"},
      {"lone low surrogate", std::string("\xFF\xFE\x00\xDE", 4), "\xEF\xBF\xBD"},
      {"cut in a code unit", std::string("\xFF\xFE" "a\0b", 5), "a\xEF\xBF\xBD"},
      {"mark alone", "\xFF\xFE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeSettingsText(c.bytes), c.text);
  }
  // Without a mark, bytes that look like UTF-16 are still Windows-1252.
  EXPECT_EQ(DecodeSettingsText(std::string("\xFF[\0", 3)), std::string("\xC3\xBF[\0", 4));
}

}  // namespace
