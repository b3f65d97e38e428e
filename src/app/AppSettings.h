#pragma once
// The program's options: one field per key of the settings file. The values
// here are those the program holds before the file is read.

#include <cstdint>
#include <string>

#include "lang/LanguageTexts.h"

struct TMagnifierSettings {
  bool Visible = true;
  std::int32_t Left = 0;  // screen x of the magnifier window
  std::int32_t Top = 0;   // screen y of the magnifier window
  std::int32_t Magnification = 0;
  bool ShowCrossHair = true;
};

struct TAppSettings {
  UiLanguage Language = LanguageEnglish;
  bool FirstRun = false;  // true until the first start has opened the help
  bool ShowCursor = false;
  bool SoundOn = false;
  bool TerminateAfterCopy = false;
  bool SaveBmpFile = false;
  bool SaveGifFile = false;
  bool SaveJpgFile = false;
  bool SavePngFile = false;
  bool CopyToClipboard = false;
  std::int32_t DelayTime = 0;   // seconds, 0 to 50
  std::string PictureFilePath;  // ends with a backslash once validated
  std::string SoundFileName;    // a .wav of the program folder; empty: the beep
  bool SaveSettings = true;
  TMagnifierSettings MagnifierSettings;
};
