#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/MemIniFile.h"

namespace {

TEST(MemIniFileTest, ReadsValuesByTheFormatRules) {
  struct Case {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the key is not found
  };
  const Case cases[] = {
      {"plain", "[General]\r\nKey=Value\r\n", "General", "Key", "Value"},
      {"section and key in other case", "[gEnErAl]\r\nkEY=v\r\n", "General", "Key", "v"},
      {"blanks everywhere", "  [  General  ]  \r\n   Key   =   a b   \r\n", "General", "Key",
       "a b"},
      {"tabs count as blanks", "\t[General]\t\r\n\tKey\t=\tv\t\r\n", "General", "Key", "v"},
      {"lines ending in LF only", "[General]\nKey=v\n", "General", "Key", "v"},
      {"lines ending in CR only", "[General]\rKey=v\r", "General", "Key", "v"},
      {"no final line end", "[General]\r\nKey=v", "General", "Key", "v"},
      {"comment line", "[General]\r\n;Key=v\r\n", "General", "Key", nullptr},
      {"indented comment line", "[General]\r\n   ;Key=v\r\n", "General", "Key", nullptr},
      {"key before the first section", "Key=v\r\n[General]\r\n", "General", "Key", nullptr},
      {"key of another section", "[Other]\r\nKey=v\r\n[General]\r\n", "General", "Key", nullptr},
      {"empty value", "[General]\r\nKey=\r\n", "General", "Key", ""},
      {"value holding equals signs", "[General]\r\nKey=a=b\r\n", "General", "Key", "a=b"},
      {"line without equals sign", "[General]\r\nKey\r\n", "General", "Key", nullptr},
      {"first of duplicate keys", "[General]\r\nKey=1\r\nKey=2\r\n", "General", "Key", "1"},
      {"repeated section continues the first",
       "[General]\r\nA=1\r\n[Other]\r\n[general]\r\nKey=2\r\n", "General", "Key", "2"},
      {"empty section name", "[]\r\nKey=v\r\n", "", "Key", "v"},
      {"unclosed section name is a line of the section before", "[General]\r\n[Broken\r\nKey=v\r\n",
       "General", "Key", "v"},
      {"UTF-8 value", "[General]\r\nPath=C:\\Bilder\\Größe\r\n", "General", "Path",
       "C:\\Bilder\\Größe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TMemIniFile ini(c.text);
    EXPECT_EQ(ini.ValueExists(c.section, c.key), c.expected != nullptr);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected ? c.expected : "<default>");
  }
}

TEST(MemIniFileTest, ParsesIntegersAndRejectsEverythingElse) {
  struct Case {
    const char* text;
    bool valid;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"-3", true, -3},
      {"+7", true, 7},
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"0x7FFFFFFF", true, 2147483647},
      {"0xFFFFFFFF", true, -1},  // the 32 bits of the value
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},  // beyond 32 bits
      {"99999999999999999999", false, 0},
      {"0x100000000", false, 0},  // nine hexadecimal digits
      {"0x", false, 0},
      {"0xG", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"12abc", false, 0},
      {"1 2", false, 0},
      {"1.5", false, 0},
      {"$10", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::int32_t value = 12345;
    EXPECT_EQ(ParseIniInteger(c.text, value), c.valid);
    if (c.valid) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(MemIniFileTest, DamagedIntegersAndBooleansGiveTheDefault) {
  const TMemIniFile ini("[S]\r\nA=abc\r\nB=\r\nC=0x10\r\nD= 0 \r\nE=-1\r\nF=yes\r\n");
  EXPECT_EQ(ini.ReadInteger("S", "A", 7), 7);
  EXPECT_EQ(ini.ReadInteger("S", "B", 7), 7);
  EXPECT_EQ(ini.ReadInteger("S", "C", 7), 16);
  EXPECT_EQ(ini.ReadInteger("S", "Missing", 7), 7);
  EXPECT_FALSE(ini.ReadBool("S", "D", true));
  EXPECT_TRUE(ini.ReadBool("S", "E", false));  // any value but 0 is true
  EXPECT_TRUE(ini.ReadBool("S", "F", true));   // not a number: the default
  EXPECT_FALSE(ini.ReadBool("S", "F", false));
}

TEST(MemIniFileTest, RewriteKeepsOrderAndUnknownEntriesAndDropsComments) {
  TMemIniFile ini(
      "; a comment before everything\r\n"
      "Orphan=before the first section\r\n"
      "[Zeta]\r\n"
      "Unknown = kept \r\n"
      "\r\n"
      "; comment inside\r\n"
      "[General]\r\n"
      "DelayTime=5\r\n"
      "NoEquals\r\n"
      "[Alpha]\r\n"
      "X=1\r\n");
  ini.WriteInteger("general", "delaytime", 10);  // existing key, other case
  ini.WriteString("General", "SoundOn", "1");    // new key: end of its section
  ini.WriteBool("Magnifier", "Visible", false);  // new section: end of file
  EXPECT_EQ(ini.Text(),
            "[Zeta]\r\nUnknown=kept\r\n\r\n"
            "[General]\r\nDelayTime=10\r\nNoEquals\r\nSoundOn=1\r\n\r\n"
            "[Alpha]\r\nX=1\r\n\r\n"
            "[Magnifier]\r\nVisible=0\r\n\r\n");
}

TEST(MemIniFileTest, TextReadsBackToTheSameText) {
  TMemIniFile first;
  first.WriteString("General", "PictureFilePath", "D:\\Bilder mit Leerzeichen\\");
  first.WriteInteger("General", "Left", -2147483647 - 1);
  first.WriteString("Other", "Empty", "");
  const TMemIniFile second(first.Text());
  EXPECT_EQ(second.Text(), first.Text());
  EXPECT_EQ(second.ReadInteger("General", "Left", 0), -2147483647 - 1);
  EXPECT_EQ(second.ReadString("Other", "Empty", "x"), "");
}

TEST(MemIniFileTest, EmptyOrSectionlessTextHasNoValues) {
  for (const char* text : {"", "\r\n\r\n", "Key=v\r\nOther=w", "no sections at all"}) {
    SCOPED_TRACE(text);
    const TMemIniFile ini(text);
    EXPECT_FALSE(ini.ValueExists("General", "Key"));
    EXPECT_EQ(ini.Text(), "");
  }
}

TEST(MemIniFileTest, HugeLinesAndBinaryGarbageLoad) {
  std::string hugeValue(1 << 20, 'v');
  const TMemIniFile huge("[General]\r\nKey=" + hugeValue + "\r\nAfter=1\r\n");
  EXPECT_EQ(huge.ReadString("General", "Key", ""), hugeValue);
  EXPECT_EQ(huge.ReadInteger("General", "After", 0), 1);

  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += char((i * 131 + 7) & 0xFF);  // NULs and every byte
  const TMemIniFile binary("[General]\r\n" + garbage + "\r\nKey=1\r\n");
  EXPECT_EQ(binary.ReadInteger("General", "Key", 0), 1);
}

// Seeded random input: the reader must never fail, and what it writes must
// read back to the same text.
TEST(MemIniFileTest, RandomInputLoadsAndRoundTrips) {
  std::mt19937 random(20261224);
  const std::string alphabet = "[]=; \t\r\nabcXYZ019x\x80\xC3\xA4\xFF";
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int length = int(random() % 400);
    for (int i = 0; i < length; ++i) {
      text += random() % 8 == 0 ? char(random() & 0xFF) : alphabet[random() % alphabet.size()];
    }
    const TMemIniFile ini(text);
    const std::string written = ini.Text();
    ASSERT_EQ(TMemIniFile(written).Text(), written) << "input #" << round;
  }
}

TEST(MemIniFileTest, ManySectionsLoadQuickly) {
  std::string text;
  for (int i = 0; i < 100000; ++i)
    text += "[S" + std::to_string(i) + "]\r\nK=" + std::to_string(i) + "\r\n";
  const TMemIniFile ini(text);
  EXPECT_EQ(ini.ReadInteger("s99999", "k", -1), 99999);
}

}  // namespace
