#include "app/SettingsFile.h"

#include <algorithm>
#include <optional>

#include "app/AppPaths.h"
#include "app/MemIniFile.h"
#include "app/SettingsFileAccess.h"
#include "app/TextTrim.h"

namespace {

constexpr const char* General = "General";
constexpr const char* Magnifier = "Magnifier";
constexpr std::int32_t LongestDelay = 50;

// The file in memory, or nothing when it exists but cannot be read (then it
// must not be replaced by what the program holds).
std::optional<TMemIniFile> LoadForWriting(ISettingsFileAccess& access, const std::string& path) {
  TSettingsFileContents contents = access.Load(path);
  if (contents.State == TSettingsFileState::Unreadable) return std::nullopt;
  return TMemIniFile(contents.Text);
}

TMemIniFile LoadForReading(ISettingsFileAccess& access, const std::string& path) {
  return TMemIniFile(access.Load(path).Text);
}

UiLanguage CorrectedLanguage(std::int32_t stored) {
  const UiLanguage language = static_cast<UiLanguage>(stored & 0xFF);
  return language == LanguageGerman ? LanguageGerman : LanguageEnglish;
}

}  // namespace

TFileErrorCause ReadGeneralSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                                    const std::string& defaultPictureFolder,
                                    TAppSettings& settings) {
  const TSettingsFileContents contents = access.Load(iniFilePath);
  const TMemIniFile ini(contents.Text);
  // A file that is there but cannot be read was made by an earlier run, which
  // opened the help already; it is never rewritten, so FirstRun would stay
  // true and the help would open at every start.
  settings.FirstRun = contents.State != TSettingsFileState::Unreadable &&
                      ini.ReadBool(General, "FirstRun", true);
  settings.SoundOn = ini.ReadBool(General, "SoundOn", true);
  settings.SoundFileName = TrimBlanks(ini.ReadString(General, "SoundFileName", ""));
  settings.DelayTime = std::clamp(ini.ReadInteger(General, "DelayTime", 0), 0, LongestDelay);
  settings.Language = CorrectedLanguage(ini.ReadInteger(General, "Language", LanguageEnglish));
  settings.PictureFilePath =
      TrimBlanks(ini.ReadString(General, "PictureFilePath", defaultPictureFolder));
  settings.SaveBmpFile = ini.ReadBool(General, "SaveBmpFile", false);
  settings.SaveGifFile = ini.ReadBool(General, "SaveGifFile", false);
  settings.SaveJpgFile = ini.ReadBool(General, "SaveJpgFile", false);
  settings.SavePngFile = ini.ReadBool(General, "SavePngFile", false);
  settings.CopyToClipboard = ini.ReadBool(General, "CopyToClipboard", true);
  settings.ShowCursor = ini.ReadBool(General, "ShowCursor", true);
  settings.TerminateAfterCopy = ini.ReadBool(General, "TerminateAfterCopy", true);
  settings.SaveSettings = ini.ReadBool(General, "SaveSettings", true);
  return contents.State == TSettingsFileState::Unreadable ? contents.Cause : TFileErrorCause::None;
}

void WriteGeneralSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                          const TAppSettings& settings) {
  std::optional<TMemIniFile> ini = LoadForWriting(access, iniFilePath);
  if (!ini) return;
  ini->WriteBool(General, "FirstRun", settings.FirstRun);
  if (settings.SaveSettings) {
    ini->WriteBool(General, "SoundOn", settings.SoundOn);
    ini->WriteString(General, "SoundFileName", settings.SoundFileName);
    ini->WriteInteger(General, "DelayTime", settings.DelayTime);
    ini->WriteInteger(General, "Language", settings.Language);
    ini->WriteString(General, "PictureFilePath", settings.PictureFilePath);
    ini->WriteBool(General, "SaveBmpFile", settings.SaveBmpFile);
    ini->WriteBool(General, "SaveGifFile", settings.SaveGifFile);
    ini->WriteBool(General, "SaveJpgFile", settings.SaveJpgFile);
    ini->WriteBool(General, "SavePngFile", settings.SavePngFile);
    ini->WriteBool(General, "CopyToClipboard", settings.CopyToClipboard);
    ini->WriteBool(General, "ShowCursor", settings.ShowCursor);
    ini->WriteBool(General, "TerminateAfterCopy", settings.TerminateAfterCopy);
  }
  ini->WriteBool(General, "SaveSettings", settings.SaveSettings);
  access.Save(iniFilePath, ini->Text());
}

void ReadMagnifierSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                           TMagnifierSettings& settings) {
  const TMemIniFile ini = LoadForReading(access, iniFilePath);
  settings.Visible = ini.ReadBool(Magnifier, "Visible", true);
  settings.Left = ini.ReadInteger(Magnifier, "Left", 0);
  settings.Top = ini.ReadInteger(Magnifier, "Top", 0);
  settings.Magnification = ini.ReadInteger(Magnifier, "Magnification", 5);
  settings.ShowCrossHair = ini.ReadBool(Magnifier, "ShowCrossHair", true);
}

void WriteMagnifierSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                            bool saveSettings, const TMagnifierSettings& settings, int left,
                            int top) {
  std::optional<TMemIniFile> ini = LoadForWriting(access, iniFilePath);
  if (!ini) return;
  if (saveSettings) {
    ini->WriteBool(Magnifier, "Visible", settings.Visible);
    ini->WriteInteger(Magnifier, "Left", left);
    ini->WriteInteger(Magnifier, "Top", top);
    ini->WriteInteger(Magnifier, "Magnification", settings.Magnification);
    ini->WriteBool(Magnifier, "ShowCrossHair", settings.ShowCrossHair);
  }
  access.Save(iniFilePath, ini->Text());
}
