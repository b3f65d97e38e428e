#pragma once
// The [General] and [Magnifier] sections of the settings file. Each routine
// loads the file as it is on disk at that moment, so the two sections never
// undo each other's changes.

#include <string>

#include "app/AppSettings.h"
#include "gfx/Errors.h"

class ISettingsFileAccess;

// Every key of [General] with its default, then the corrections: DelayTime
// kept within 0 to 50, Language taken modulo 256 and anything but 0 and 1
// turned into 0, blanks trimmed off SoundFileName and PictureFilePath.
// Returns why a file that is there could not be read (None when it was read
// or is missing): every key then has its default.
TFileErrorCause ReadGeneralSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                                    const std::string& defaultPictureFolder,
                                    TAppSettings& settings);

// Writes FirstRun, the options when SaveSettings is set, and SaveSettings.
// Raises when the file cannot be written; leaves a file that exists but
// cannot be read untouched.
void WriteGeneralSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                          const TAppSettings& settings);

// The five keys of [Magnifier] as stored; the magnifier clamps them itself.
void ReadMagnifierSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                           TMagnifierSettings& settings);

// With SaveSettings: Visible, the window's `left` and `top`, Magnification
// and ShowCrossHair. The file is rewritten in either case.
void WriteMagnifierSettings(ISettingsFileAccess& access, const std::string& iniFilePath,
                            bool saveSettings, const TMagnifierSettings& settings, int left,
                            int top);
