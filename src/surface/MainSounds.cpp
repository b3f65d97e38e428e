// TFormMain: the start-up countdown, the snapshot sound and the sound
// submenu built from the program folder's .wav entries.

#include "app/FramletRun.h"
#include "surface/DelayCountdown.h"
#include "surface/UnitMain.h"

std::string DoubleAmpersands(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

std::string UndoubleAmpersands(const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    text += caption[i];
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') ++i;
  }
  return text;
}

void TFormMain::RunDelayCountdown() {
  TPlatform& platform = run_.Platform;
  RunCountdown(run_.AppSettings.DelayTime, run_.AppSettings.SoundOn,
               {[&](int frequency, int duration) {
                  platform.Sound.Beep(unsigned(frequency), unsigned(duration));
                },
                [&](std::uint16_t ms) { WaitMilliseconds(platform.Clock, ms); }});
}

void TFormMain::PlaySnapshotSound() {
  TPlatform& platform = run_.Platform;
  const std::string& path = run_.AppPaths.SoundFilePath;
  if (!path.empty() && platform.FileSystem.FileExists(path))
    platform.Sound.PlaySoundFile(path);
  else
    platform.Sound.Beep(1200, 200);
}

void TFormMain::BuildSoundMenu() {
  SoundMenuItems.assign(1, PopupMenuCaptureSound0);
  SoundMenuCount = 0;
  // Every kind of entry, folders named like a .wav file included, in the
  // order the file system lists them.
  for (const TFoundFile& found :
       run_.Platform.FileSystem.FindFiles(run_.AppPaths.SoundFolder + "*.wav"))
    AddSoundMenuItem(found.Name);
}

void TFormMain::AddSoundMenuItem(const std::string& fileName) {
  ++SoundMenuCount;
  auto* item = new TMenuItem(PopupMenuCaptureSounds);
  item->SetAutoCheck(true);
  item->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
  // A menu shows "&" as the mark of an accelerator letter; doubled, it shows
  // as itself.
  item->SetCaption(DoubleAmpersands(fileName));
  item->SetGroupIndex(1);
  item->SetRadioItem(true);
  item->SetTag(SoundMenuCount);
  item->OnClick = [this](TObject* s) { PopupMenuCaptureSoundOnClick(s); };
  SoundMenuItems.push_back(item);
  PopupMenuCaptureSounds->Add(item);
  if (SameTextAscii(fileName, run_.AppSettings.SoundFileName)) {
    item->SetChecked(true);
    PopupMenuCaptureSound0->SetChecked(false);
  }
}
