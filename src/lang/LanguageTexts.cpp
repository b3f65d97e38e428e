#include "lang/LanguageTexts.h"

const TLanguageTable LanguageName = {"English", "German"};
const TLanguageTable ErrorCaption = {" Error", " Fehler"};
const TLanguageTable CouldNotCreateText = {"could not be created.", "konnte nicht erzeugt werden."};
const TLanguageTable CouldNotSaveText = {"could not be saved.", "konnte nicht gespeichert werden."};
const TLanguageTable NoFreeNumberText = {
    "has no free picture number: 0001 to 9999 are taken.",
    "hat keine freie Bildnummer mehr: 0001 bis 9999 sind vergeben."};
const TLanguageTable NoTargetText = {
    "At least one target (image file or clipboard)  \rhas to be selected.",
    "Es muss mindestens ein ein Ziel (Bild-Datei  \roder Zwischenablage) ausgewählt sein."};
const TLanguageTable HelpNotShownText = {
    "The help could not be shown in a web browser. Open its page in one yourself:",
    "Die Hilfe konnte nicht im Webbrowser angezeigt werden. Öffnen Sie ihre Seite selbst "
    "in einem:"};
const TLanguageTable OutOfMemoryText = {"There is not enough memory.",
                                        "Es ist nicht genug Arbeitsspeicher frei."};
const TLanguageTable CouldNotReadText = {"could not be read.", "konnte nicht gelesen werden."};
const TLanguageTable NoHomeFolderText = {
    "No home folder is known: HOME is not set and the user database names none.",
    "Es ist kein persönlicher Ordner bekannt: HOME ist nicht gesetzt, und die "
    "Benutzerdatenbank nennt keinen."};
const TLanguageTable SettingsNotSavedText = {
    "Framlet runs with its default settings and saves none.",
    "Framlet läuft mit seinen Voreinstellungen und speichert keine Einstellungen."};
const TLanguageTable SettingsKeptText = {
    "Changed settings are not saved.",
    "Geänderte Einstellungen werden nicht gespeichert."};
const TLanguageTable NoPictureFolderText = {
    "No picture folder is set: choose one with \"Picture file path\" in the menu.",
    "Es ist kein Bilderordner eingestellt: Wählen Sie einen mit \"Bilddatei-Pfad\" im Menü."};
const TLanguageTable ScreenshotDeclinedText = {
    "Framlet may not take screenshots: the desktop's question was answered no or closed. "
    "Nothing was captured or saved. Start Framlet again and allow it, or allow screenshots "
    "in the desktop's privacy settings.",
    "Framlet darf keine Bildschirmfotos aufnehmen: Die Frage des Desktops wurde abgelehnt oder "
    "geschlossen. Es wurde nichts aufgenommen oder gespeichert. Starten Sie Framlet erneut und "
    "erlauben Sie es, oder erlauben Sie Bildschirmfotos in den Datenschutz-Einstellungen des "
    "Desktops."};
const TLanguageTable CaptureFailedText = {"The desktop could not be captured:",
                                          "Der Bildschirm konnte nicht aufgenommen werden:"};

std::string_view FileErrorCauseText(TFileErrorCause cause, UiLanguage language) {
  static const TLanguageTable DiskFull = {"The disk is full.", "Der Datenträger ist voll."};
  static const TLanguageTable AccessDenied = {"Access is denied.", "Der Zugriff wurde verweigert."};
  static const TLanguageTable PathNotFound = {"The path was not found.",
                                              "Der Pfad wurde nicht gefunden."};
  static const TLanguageTable FileNotFound = {"The file was not found.",
                                              "Die Datei wurde nicht gefunden."};
  static const TLanguageTable FileExists = {
      "A file or folder of that name already exists.",
      "Eine Datei oder ein Ordner dieses Namens ist schon vorhanden."};
  static const TLanguageTable ReadOnlyFileSystem = {"The file system is read-only.",
                                                    "Das Dateisystem ist schreibgeschützt."};
  static const TLanguageTable TooManyLinks = {
      "The path has too many symbolic links (or a loop of them).",
      "Der Pfad hat zu viele symbolische Verknüpfungen (oder eine Schleife davon)."};
  static const TLanguageTable NameTooLong = {"The path or a name in it is too long.",
                                             "Der Pfad oder ein Name darin ist zu lang."};
  static const TLanguageTable IsAFolder = {"It is a folder, not a file.",
                                           "Das ist ein Ordner, keine Datei."};
  static const TLanguageTable NotAFile = {
      "It is not a regular file (but a pipe, a device or a socket).",
      "Das ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät oder ein Socket)."};
  static const TLanguageTable NotAllowedHere = {
      "The file system allows no new files or folders there.",
      "Das Dateisystem lässt dort keine neuen Dateien oder Ordner zu."};
  switch (cause) {
    case TFileErrorCause::DiskFull:
      return DiskFull[language];
    case TFileErrorCause::AccessDenied:
      return AccessDenied[language];
    case TFileErrorCause::PathNotFound:
      return PathNotFound[language];
    case TFileErrorCause::FileNotFound:
      return FileNotFound[language];
    case TFileErrorCause::FileExists:
      return FileExists[language];
    case TFileErrorCause::ReadOnlyFileSystem:
      return ReadOnlyFileSystem[language];
    case TFileErrorCause::TooManyLinks:
      return TooManyLinks[language];
    case TFileErrorCause::NameTooLong:
      return NameTooLong[language];
    case TFileErrorCause::IsAFolder:
      return IsAFolder[language];
    case TFileErrorCause::NotAFile:
      return NotAFile[language];
    case TFileErrorCause::NotAllowedHere:
      return NotAllowedHere[language];
    case TFileErrorCause::None:
    case TFileErrorCause::Unknown:
      break;
  }
  return {};
}

const std::array<int, LanguageCount> PopupHalfWidth = {94, 128};

namespace {

// Three lines, each a description, blanks and the keys; two carriage returns
// between lines leave an empty line between them.
constexpr std::string_view EnglishKeySummary =
    "Set magnification (1x..12x):       1...0,F11,F12 or +/- or mouse wheel or right mouse button"
    "\r\r"
    "Show/hide crosshair:                 X (toggle) or right mouse button"
    "\r\r"
    "Copy image to clipboard:           Ctrl-C or Ctrl-Ins";

constexpr std::string_view GermanKeySummary =
    "Vergrößerungsfaktor (1x..12x) einstellen:      "
    "1...0,F11,F12 oder +/- oder Mausrad bzw. rechte Maustaste"
    "\r\r"
    "Fadenkreuz ein-/ausblenden:                       X (Toggle) bzw. rechte Maustaste"
    "\r\r"
    "Bild in die Zwischenablage kopieren:           Strg-C oder Strg-Einfg";

const TMainWindowTexts MainTexts[LanguageCount] = {
    {
        .PopupMenuHideMagnifier = "Hide magnifier",
        .PopupMenuShowMagnifier = "Show magnifier",
        .PopupMenuSoundOff = "Sound off",
        .PopupMenuSoundOn = "Sound on",
        .PopupMenuCaptureSounds = "Capture sound",
        .PopupMenuDelayTime = "Delay time",
        .PopupMenuPictureFilePath = "Picture file path",
        .PopupMenuSaveToBmpFile = "  Save picture as BMP file",
        .PopupMenuSaveToGifFile = "  Save picture as GIF file",
        .PopupMenuSaveToJpgFile = "  Save picture as JPG file",
        .PopupMenuSaveToPngFile = "  Save picture as PNG file",
        .PopupMenuCopyToClipboard = "  Copy picture to clipboard",
        .PopupMenuShowCursor = "  Capture mouse cursor",
        .PopupMenuTerminateAfterCopy = "  Terminate after first capturing",
        .PopupMenuSaveSettings = "  Save settings",
        .PopupMenuHelp = "Help",
        .PopupMenuTerminateApplication = "Exit",
        .ImageHint = "Selected desktop region captured.",
    },
    {
        .PopupMenuHideMagnifier = "Lupe verbergen",
        .PopupMenuShowMagnifier = "Lupe anzeigen",
        .PopupMenuSoundOff = "Sound ausschalten",
        .PopupMenuSoundOn = "Sound einschalten",
        .PopupMenuCaptureSounds = "Aufnahme-Sound",
        .PopupMenuDelayTime = "Verzögerungszeit",
        .PopupMenuPictureFilePath = "Bilddatei-Pfad",
        .PopupMenuSaveToBmpFile = "  Bild als BMP-Datei speichern",
        .PopupMenuSaveToGifFile = "  Bild als GIF-Datei speichern",
        .PopupMenuSaveToJpgFile = "  Bild als JPG-Datei speichern",
        .PopupMenuSaveToPngFile = "  Bild als PNG-Datei speichern",
        .PopupMenuCopyToClipboard = "  Bild in die Zwischenablage kopieren",
        .PopupMenuShowCursor = "  Mauszeiger einfangen",
        .PopupMenuTerminateAfterCopy = "  Nach dem ersten Einfangen sofort beenden",
        .PopupMenuSaveSettings = "  Einstellungen speichern",
        .PopupMenuHelp = "Hilfe",
        .PopupMenuTerminateApplication = "Beenden",
        .ImageHint = "Ausgewählter Ausschnitt eingefangen.",
    },
};

const TMagnifierTexts MagnifierTextTable[LanguageCount] = {
    {
        .PopupMenuShowCrossHair = "Show crosshair",
        .PopupMenuSaveSettings = "Save settings",
        .FormMagnifierHint = EnglishKeySummary,
    },
    {
        .PopupMenuShowCrossHair = "Fadenkreuz anzeigen",
        .PopupMenuSaveSettings = "Einstellungen speichern",
        .FormMagnifierHint = GermanKeySummary,
    },
};

}  // namespace

const TMainWindowTexts& MainWindowTexts(UiLanguage language) {
  return MainTexts[language < LanguageCount ? language : LanguageEnglish];
}

const TMagnifierTexts& MagnifierTexts(UiLanguage language) {
  return MagnifierTextTable[language < LanguageCount ? language : LanguageEnglish];
}

void ApplyMagnifierLanguage(UiLanguage language, IMagnifierLanguageTarget& magnifier) {
  magnifier.SetMagnifierTexts(MagnifierTexts(language));
}
