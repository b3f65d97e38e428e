#include <gtest/gtest.h>

#include "FakeSettingsFile.h"
#include "app/MemIniFile.h"
#include "app/SettingsFile.h"

namespace {

constexpr const char* IniFilePath =
    "C:\\Users\\u\\AppData\\Roaming\\Ostrowerk\\Framlet\\Framlet.ini";
constexpr const char* DefaultFolder = "C:\\";

TAppSettings ReadFrom(const std::string& text,
                      TSettingsFileState state = TSettingsFileState::Loaded) {
  TFakeSettingsFile file;
  file.State = state;
  file.Text = text;
  TAppSettings settings;
  ReadGeneralSettings(file, IniFilePath, DefaultFolder, settings);
  return settings;
}

TEST(SettingsFileTest, NoFileGivesTheDefaults) {
  for (TSettingsFileState state : {TSettingsFileState::Missing, TSettingsFileState::Unreadable}) {
    const TAppSettings s = ReadFrom("", state);
    // An unreadable file was written by an earlier run: not a first run.
    EXPECT_EQ(s.FirstRun, state == TSettingsFileState::Missing);
    EXPECT_TRUE(s.SoundOn && s.CopyToClipboard && s.ShowCursor &&
                s.TerminateAfterCopy && s.SaveSettings);
    EXPECT_FALSE(s.SaveBmpFile || s.SaveGifFile || s.SaveJpgFile || s.SavePngFile);
    EXPECT_EQ(s.DelayTime, 0);
    EXPECT_EQ(s.Language, LanguageEnglish);
    EXPECT_EQ(s.PictureFilePath, DefaultFolder);
    EXPECT_EQ(s.SoundFileName, "");

    TFakeSettingsFile file;
    file.State = state;
    TMagnifierSettings magnifier;
    ReadMagnifierSettings(file, IniFilePath, magnifier);
    EXPECT_TRUE(magnifier.Visible);
    EXPECT_TRUE(magnifier.ShowCrossHair);
    EXPECT_EQ(magnifier.Magnification, 5);
    EXPECT_EQ(magnifier.Left, 0);
    EXPECT_EQ(magnifier.Top, 0);
  }
}

TEST(SettingsFileTest, ReadsAndCorrectsGeneralValues) {
  struct Case {
    const char* name;
    const char* lines;
    int delay;
    int language;
  };
  const Case cases[] = {
      {"in range", "DelayTime=20\r\nLanguage=1", 20, 1},
      {"odd delay kept", "DelayTime=7", 7, 0},
      {"delay above 50", "DelayTime=99", 50, 0},
      {"delay below 0", "DelayTime=-3", 0, 0},
      {"language 2 becomes English", "Language=2", 0, 0},
      {"language 257 is 1 in one byte", "Language=257", 0, 1},
      {"language 256 is 0 in one byte", "Language=256", 0, 0},
      {"negative language", "Language=-255", 0, 1},
      {"hexadecimal", "DelayTime=0x10\r\nLanguage=0x101", 16, 1},
      {"odd case and blanks", "  dElAyTiMe   =   12  \r\n LANGUAGE= 1", 12, 1},
      {"damaged values", "DelayTime=ten\r\nLanguage=", 0, 0},
      {"beyond 32 bits", "DelayTime=4294967301\r\nLanguage=4294967297", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TAppSettings s = ReadFrom(std::string("[General]\r\n") + c.lines + "\r\n");
    EXPECT_EQ(s.DelayTime, c.delay);
    EXPECT_EQ(s.Language, c.language);
  }
}

TEST(SettingsFileTest, ReadsBooleansAndTrimsStrings) {
  const TAppSettings s = ReadFrom(
      "[General]\r\nFirstRun=0\r\nSoundOn=0\r\nSaveBmpFile=1\r\nSaveGifFile=2\r\nSaveJpgFile="
      "0x1\r\n"
      "SavePngFile=junk\r\nCopyToClipboard=0\r\nShowCursor=0\r\nTerminateAfterCopy=0\r\n"
      "SaveSettings=0\r\nSoundFileName=  \t chime.wav \r\nPictureFilePath=   d:\\shots  \r\n");
  EXPECT_FALSE(s.FirstRun || s.SoundOn || s.CopyToClipboard || s.ShowCursor ||
               s.TerminateAfterCopy || s.SaveSettings);
  EXPECT_TRUE(s.SaveBmpFile && s.SaveGifFile && s.SaveJpgFile);
  EXPECT_FALSE(s.SavePngFile);  // damaged: the default
  EXPECT_EQ(s.SoundFileName, "chime.wav");
  EXPECT_EQ(s.PictureFilePath, "d:\\shots");  // the rest happens when the main window is created
}

TEST(SettingsFileTest, EmptyPictureFilePathIsKeptAsFound) {
  EXPECT_EQ(ReadFrom("[General]\r\nPictureFilePath=\r\n").PictureFilePath, "");
}

TEST(SettingsFileTest, WritesGeneralKeysInOrderAfterUnknownOnes) {
  TFakeSettingsFile file;
  file.State = TSettingsFileState::Loaded;
  file.Text = "[Mine]\r\nA=1\r\n[General]\r\nUnknown=x\r\nDelayTime=1\r\n";
  TAppSettings s;
  s.FirstRun = false;
  s.SoundOn = true;
  s.SoundFileName = "ding.wav";
  s.DelayTime = 10;
  s.Language = LanguageGerman;
  s.PictureFilePath = "D:\\";
  s.SavePngFile = true;
  s.CopyToClipboard = true;
  WriteGeneralSettings(file, IniFilePath, s);
  EXPECT_EQ(file.Text,
            "[Mine]\r\nA=1\r\n\r\n"
            "[General]\r\nUnknown=x\r\nDelayTime=10\r\nFirstRun=0\r\nSoundOn=1\r\n"
            "SoundFileName=ding.wav\r\nLanguage=1\r\nPictureFilePath=D:\\\r\nSaveBmpFile=0\r\n"
            "SaveGifFile=0\r\nSaveJpgFile=0\r\nSavePngFile=1\r\nCopyToClipboard=1\r\n"
            "ShowCursor=0\r\nTerminateAfterCopy=0\r\nSaveSettings=1\r\n\r\n");
}

TEST(SettingsFileTest, WithSaveSettingsOffOnlyFirstRunAndSaveSettingsChange) {
  const std::string before =
      "[General]\r\nFirstRun=1\r\nSoundOn=1\r\nDelayTime=5\r\nLanguage=0\r\nSaveSettings=1\r\n\r\n"
      "[Magnifier]\r\nVisible=1\r\nLeft=10\r\nTop=20\r\nMagnification=5\r\nShowCrossHair=1\r\n\r\n";
  TFakeSettingsFile file;
  file.State = TSettingsFileState::Loaded;
  file.Text = before;

  TAppSettings changed;  // every option differs from the file
  changed.FirstRun = false;
  changed.SoundOn = false;
  changed.DelayTime = 50;
  changed.Language = LanguageGerman;
  changed.SaveSettings = false;
  changed.MagnifierSettings = {false, 0, 0, 12, false};
  WriteMagnifierSettings(file, IniFilePath, changed.SaveSettings, changed.MagnifierSettings, 300,
                         400);
  WriteGeneralSettings(file, IniFilePath, changed);

  EXPECT_EQ(file.Saves, 2);
  std::string expected = before;
  expected.replace(expected.find("FirstRun=1"), 10, "FirstRun=0");
  expected.replace(expected.find("SaveSettings=1"), 14, "SaveSettings=0");
  EXPECT_EQ(file.Text, expected);

  TAppSettings next;
  ReadGeneralSettings(file, IniFilePath, DefaultFolder, next);
  EXPECT_EQ(next.DelayTime, 5);
  EXPECT_FALSE(next.SaveSettings);
}

TEST(SettingsFileTest, MagnifierRoundTripWithTheWindowPosition) {
  TFakeSettingsFile file;
  TMagnifierSettings written{false, 1, 2, 9, false};
  WriteMagnifierSettings(file, IniFilePath, true, written, -1280, 700);
  EXPECT_EQ(file.Text,
            "[Magnifier]\r\nVisible=0\r\nLeft=-1280\r\nTop=700\r\nMagnification=9\r\nShowCrossHair="
            "0\r\n\r\n");
  TMagnifierSettings read;
  ReadMagnifierSettings(file, IniFilePath, read);
  EXPECT_FALSE(read.Visible);
  EXPECT_EQ(read.Left, -1280);
  EXPECT_EQ(read.Top, 700);
  EXPECT_EQ(read.Magnification, 9);  // clamping belongs to the magnifier
  EXPECT_FALSE(read.ShowCrossHair);
}

TEST(SettingsFileTest, GeneralRoundTripKeepsEveryValue) {
  TAppSettings written;
  written.Language = LanguageGerman;
  written.ShowCursor = true;
  written.SaveGifFile = true;
  written.DelayTime = 2;
  written.PictureFilePath = "E:\\Bilder\\Größe\\";
  written.SoundFileName = "Klang.wav";
  written.SaveSettings = true;
  TFakeSettingsFile file;
  WriteGeneralSettings(file, IniFilePath, written);
  TAppSettings read;
  ReadGeneralSettings(file, IniFilePath, DefaultFolder, read);
  EXPECT_EQ(read.Language, written.Language);
  EXPECT_EQ(read.ShowCursor, written.ShowCursor);
  EXPECT_EQ(read.SaveGifFile, written.SaveGifFile);
  EXPECT_EQ(read.SaveBmpFile, written.SaveBmpFile);
  EXPECT_EQ(read.DelayTime, written.DelayTime);
  EXPECT_EQ(read.PictureFilePath, written.PictureFilePath);
  EXPECT_EQ(read.SoundFileName, written.SoundFileName);
  EXPECT_EQ(read.FirstRun, written.FirstRun);
}

TEST(SettingsFileTest, FileThatCannotBeReadIsNotOverwritten) {
  TFakeSettingsFile file;
  file.State = TSettingsFileState::Unreadable;
  TAppSettings settings;
  WriteGeneralSettings(file, IniFilePath, settings);
  WriteMagnifierSettings(file, IniFilePath, true, settings.MagnifierSettings, 0, 0);
  EXPECT_EQ(file.Saves, 0);
}

TEST(SettingsFileTest, WriteFailureIsRaised) {
  TFakeSettingsFile file;
  file.FailSave = true;
  TAppSettings settings;
  EXPECT_THROW(WriteGeneralSettings(file, IniFilePath, settings), EWriteError);
  EXPECT_THROW(WriteMagnifierSettings(file, IniFilePath, false, settings.MagnifierSettings, 0, 0),
               EWriteError);
}

TEST(SettingsFileTest, BadFilesStillGiveDefaultsAndCorrections) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"binary garbage", std::string("\x00\xFF[General\x01]\x00\r\n=\x00DelayTime=\x7F\x80", 20)},
      {"no sections", "DelayTime=99\r\nLanguage=1\r\n"},
      {"key without equals", "[General]\r\nDelayTime\r\nLanguage\r\n"},
      {"duplicate section, first value wins",
       "[General]\r\nDelayTime=x\r\n[General]\r\nDelayTime=77\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TAppSettings s = ReadFrom(c.text);
    EXPECT_EQ(s.Language, LanguageEnglish);
    EXPECT_TRUE(s.SaveSettings);
    EXPECT_GE(s.DelayTime, 0);
    EXPECT_LE(s.DelayTime, 50);
  }
}

}  // namespace
