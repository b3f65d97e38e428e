#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lang/LanguageTexts.h"

namespace {

// Characters, not bytes: the German texts hold ä, ö and ß.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

using MainField = std::string_view TMainWindowTexts::*;
const MainField MainFields[] = {
    &TMainWindowTexts::PopupMenuHideMagnifier,
    &TMainWindowTexts::PopupMenuShowMagnifier,
    &TMainWindowTexts::PopupMenuSoundOff,
    &TMainWindowTexts::PopupMenuSoundOn,
    &TMainWindowTexts::PopupMenuCaptureSounds,
    &TMainWindowTexts::PopupMenuDelayTime,
    &TMainWindowTexts::PopupMenuPictureFilePath,
    &TMainWindowTexts::PopupMenuSaveToBmpFile,
    &TMainWindowTexts::PopupMenuSaveToGifFile,
    &TMainWindowTexts::PopupMenuSaveToJpgFile,
    &TMainWindowTexts::PopupMenuSaveToPngFile,
    &TMainWindowTexts::PopupMenuCopyToClipboard,
    &TMainWindowTexts::PopupMenuShowCursor,
    &TMainWindowTexts::PopupMenuTerminateAfterCopy,
    &TMainWindowTexts::PopupMenuSaveSettings,
    &TMainWindowTexts::PopupMenuHelp,
    &TMainWindowTexts::PopupMenuTerminateApplication,
    &TMainWindowTexts::ImageHint,
};

TEST(LanguageTextsTest, MainWindowTextsOfBothLanguages) {
  struct Case {
    MainField field;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {&TMainWindowTexts::PopupMenuHideMagnifier, "Hide magnifier", "Lupe verbergen"},
      {&TMainWindowTexts::PopupMenuShowMagnifier, "Show magnifier", "Lupe anzeigen"},
      {&TMainWindowTexts::PopupMenuSoundOff, "Sound off", "Sound ausschalten"},
      {&TMainWindowTexts::PopupMenuSoundOn, "Sound on", "Sound einschalten"},
      {&TMainWindowTexts::PopupMenuCaptureSounds, "Capture sound", "Aufnahme-Sound"},
      {&TMainWindowTexts::PopupMenuDelayTime, "Delay time", "Verzögerungszeit"},
      {&TMainWindowTexts::PopupMenuPictureFilePath, "Picture file path", "Bilddatei-Pfad"},
      {&TMainWindowTexts::PopupMenuSaveToBmpFile, "  Save picture as BMP file",
       "  Bild als BMP-Datei speichern"},
      {&TMainWindowTexts::PopupMenuSaveToGifFile, "  Save picture as GIF file",
       "  Bild als GIF-Datei speichern"},
      {&TMainWindowTexts::PopupMenuSaveToJpgFile, "  Save picture as JPG file",
       "  Bild als JPG-Datei speichern"},
      {&TMainWindowTexts::PopupMenuSaveToPngFile, "  Save picture as PNG file",
       "  Bild als PNG-Datei speichern"},
      {&TMainWindowTexts::PopupMenuCopyToClipboard, "  Copy picture to clipboard",
       "  Bild in die Zwischenablage kopieren"},
      {&TMainWindowTexts::PopupMenuShowCursor, "  Capture mouse cursor", "  Mauszeiger einfangen"},
      {&TMainWindowTexts::PopupMenuTerminateAfterCopy, "  Terminate after first capturing",
       "  Nach dem ersten Einfangen sofort beenden"},
      {&TMainWindowTexts::PopupMenuSaveSettings, "  Save settings", "  Einstellungen speichern"},
      {&TMainWindowTexts::PopupMenuHelp, "Help", "Hilfe"},
      {&TMainWindowTexts::PopupMenuTerminateApplication, "Exit", "Beenden"},
      {&TMainWindowTexts::ImageHint, "Selected desktop region captured.",
       "Ausgewählter Ausschnitt eingefangen."},
  };
  ASSERT_EQ(std::size(cases), std::size(MainFields));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(MainWindowTexts(LanguageEnglish).*c.field, c.english);
    EXPECT_EQ(MainWindowTexts(LanguageGerman).*c.field, c.german);
  }
}

TEST(LanguageTextsTest, MagnifierTextsAndKeySummaries) {
  EXPECT_EQ(MagnifierTexts(LanguageEnglish).PopupMenuShowCrossHair, "Show crosshair");
  EXPECT_EQ(MagnifierTexts(LanguageGerman).PopupMenuShowCrossHair, "Fadenkreuz anzeigen");
  EXPECT_EQ(MagnifierTexts(LanguageEnglish).PopupMenuSaveSettings, "Save settings");
  EXPECT_EQ(MagnifierTexts(LanguageGerman).PopupMenuSaveSettings, "Einstellungen speichern");

  const std::string_view english = MagnifierTexts(LanguageEnglish).FormMagnifierHint;
  const std::string_view german = MagnifierTexts(LanguageGerman).FormMagnifierHint;
  EXPECT_EQ(CharacterCount(english), 218u);
  EXPECT_EQ(CharacterCount(german), 259u);
  EXPECT_EQ(english, "Set magnification (1x..12x):" + std::string(7, ' ') +
                         "1...0,F11,F12 or +/- or mouse wheel or right mouse button\r\r"
                         "Show/hide crosshair:" +
                         std::string(17, ' ') +
                         "X (toggle) or right mouse button\r\r"
                         "Copy image to clipboard:" +
                         std::string(11, ' ') + "Ctrl-C or Ctrl-Ins");
  EXPECT_EQ(german, "Vergrößerungsfaktor (1x..12x) einstellen:" + std::string(6, ' ') +
                        "1...0,F11,F12 oder +/- oder Mausrad bzw. rechte Maustaste\r\r"
                        "Fadenkreuz ein-/ausblenden:" +
                        std::string(23, ' ') +
                        "X (Toggle) bzw. rechte Maustaste\r\r"
                        "Bild in die Zwischenablage kopieren:" +
                        std::string(11, ' ') + "Strg-C oder Strg-Einfg");
}

TEST(LanguageTextsTest, MessageTablesOfBothLanguages) {
  EXPECT_EQ(ErrorCaption[LanguageEnglish], " Error");
  EXPECT_EQ(ErrorCaption[LanguageGerman], " Fehler");
  EXPECT_EQ(CouldNotCreateText[LanguageEnglish], "could not be created.");
  EXPECT_EQ(CouldNotCreateText[LanguageGerman], "konnte nicht erzeugt werden.");
  EXPECT_EQ(CouldNotSaveText[LanguageEnglish], "could not be saved.");
  EXPECT_EQ(CouldNotSaveText[LanguageGerman], "konnte nicht gespeichert werden.");
  EXPECT_EQ(NoTargetText[LanguageEnglish],
            "At least one target (image file or clipboard)  \rhas to be selected.");
  EXPECT_EQ(NoTargetText[LanguageGerman],
            "Es muss mindestens ein ein Ziel (Bild-Datei  \roder Zwischenablage) ausgewählt sein.");
  EXPECT_EQ(LanguageName[LanguageEnglish], "English");
  EXPECT_EQ(LanguageName[LanguageGerman], "German");
  EXPECT_EQ(PopupHalfWidth[LanguageEnglish], 94);
  EXPECT_EQ(PopupHalfWidth[LanguageGerman], 128);
}

// Every cause a file operation can name has its own sentence in each
// language; only an unknown cause (and none) goes without.
TEST(LanguageTextsTest, EachFileErrorCauseHasItsOwnSentenceInBothLanguages) {
  for (UiLanguage language : {LanguageEnglish, LanguageGerman}) {
    std::set<std::string_view> sentences;
    for (std::size_t index = 0; index < FileErrorCauseCount; ++index) {
      const auto cause = TFileErrorCause(index);
      const std::string_view text = FileErrorCauseText(cause, language);
      SCOPED_TRACE(testing::Message() << "language " << int(language) << ", cause " << index);
      if (cause == TFileErrorCause::None || cause == TFileErrorCause::Unknown) {
        EXPECT_TRUE(text.empty());
        continue;
      }
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '.');
      EXPECT_TRUE(sentences.insert(text).second) << text;
      EXPECT_FALSE(FileErrorCauseText(cause).empty()) << "no English sentence for the exception text";
    }
  }
  EXPECT_EQ(FileErrorCauseText(TFileErrorCause::ReadOnlyFileSystem, LanguageGerman),
            "Das Dateisystem ist schreibgeschützt.");
}

TEST(LanguageTextsTest, TextsAreWindows1252Characters) {
  // Every text must survive the Windows-1252 code page: ASCII or ä, ö, ß.
  auto representable = [](std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) continue;
      const std::string_view pair = text.substr(i, 2);
      if (pair != "ä" && pair != "ö" && pair != "ß") return false;
      ++i;
    }
    return true;
  };
  for (UiLanguage language : {LanguageEnglish, LanguageGerman}) {
    for (MainField field : MainFields) EXPECT_TRUE(representable(MainWindowTexts(language).*field));
    EXPECT_TRUE(representable(MagnifierTexts(language).FormMagnifierHint));
    EXPECT_TRUE(representable(NoTargetText[language]));
  }
}

struct TRecordingMagnifier : IMagnifierLanguageTarget {
  void SetMagnifierTexts(const TMagnifierTexts& texts) override { Applied = &texts; }
  const TMagnifierTexts* Applied = nullptr;
};

TEST(LanguageTextsTest, ApplyMagnifierLanguageSetsThatLanguagesTexts) {
  TRecordingMagnifier magnifier;
  ApplyMagnifierLanguage(LanguageGerman, magnifier);
  ASSERT_NE(magnifier.Applied, nullptr);
  EXPECT_EQ(magnifier.Applied->PopupMenuShowCrossHair, "Fadenkreuz anzeigen");
}

}  // namespace
