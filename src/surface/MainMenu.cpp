// TFormMain: the popup menu, the program's options dialog, and the handlers
// behind its items.

#include <array>
#include <utility>

#include "app/AppPaths.h"
#include "app/FramletRun.h"
#include "magnifier/UnitMagnifier.h"
#include "surface/MenuPictures.h"
#include "surface/UnitMain.h"
#include "ui/Application.h"
#include "ui/Scaling.h"

namespace {

constexpr int SoundGroup = 1;
constexpr int LanguageGroup = 2;
constexpr int DelayGroup = 3;

struct TDelayEntry {
  const char* Name;
  int Seconds;
  const char* Caption;
};
constexpr std::array<TDelayEntry, 7> DelayEntries{{
    {"PopupMenuDelayTime00", 0, "  0 s"},
    {"PopupMenuDelayTime01", 1, "  1 s"},
    {"PopupMenuDelayTime02", 2, "  2 s"},
    {"PopupMenuDelayTime05", 5, "  5 s"},
    {"PopupMenuDelayTime10", 10, "10 s"},
    {"PopupMenuDelayTime20", 20, "20 s"},
    {"PopupMenuDelayTime50", 50, "50 s"},
}};

TMenuItem* Item(TObject* sender) { return static_cast<TMenuItem*>(sender); }

}  // namespace

TMenuItem* TFormMain::AddItem(TMenuItem& parent, const char* name, int tag) {
  auto* item = new TMenuItem(PopupMenu);
  item->SetName(name);
  item->SetTag(tag);
  parent.Add(item);
  return item;
}

void TFormMain::BuildPopupMenu() {
  PopupMenu = new TPopupMenu(this);
  PopupMenu->SetName("PopupMenu");
  PopupMenu->SetAlignment(TPopupAlignment::paCenter);
  PopupMenu->SetAutoHotkeys(TMenuItemAutoFlag::maAutomatic);
  PopupMenu->OnPopup = [this](TObject* s) { PopupMenuOnPopup(s); };
  TMenuItem& root = PopupMenu->Items();
  // Drawn for the screen's density, as the menu's text is.
  const int pictureSize = ScaledToPixelsPerInch(MenuPictureDesignSize,
                                                Application().Platform().Windows.PixelsPerInch());
  const auto withPicture = [pictureSize](TMenuItem* item, TMenuPicture picture) {
    DrawMenuPicture(item->Bitmap(), picture, pictureSize);
    return item;
  };
  const auto onClick = [](TMenuItem* item, void (TFormMain::*handler)(TObject*), TFormMain* form) {
    item->OnClick = [form, handler](TObject* s) { (form->*handler)(s); };
  };

  PopupMenuHideMagnifier =
      withPicture(AddItem(root, "PopupMenuHideMagnifier", 0), TMenuPicture::Magnifier);
  PopupMenuShowMagnifier =
      withPicture(AddItem(root, "PopupMenuShowMagnifier", 1), TMenuPicture::Magnifier);
  onClick(PopupMenuHideMagnifier, &TFormMain::PopupMenuMagnifierOnClick, this);
  onClick(PopupMenuShowMagnifier, &TFormMain::PopupMenuMagnifierOnClick, this);
  PopupMenuSoundOff = withPicture(AddItem(root, "PopupMenuSoundOff", 0), TMenuPicture::NoSound);
  PopupMenuSoundOn = withPicture(AddItem(root, "PopupMenuSoundOn", 1), TMenuPicture::Sound);
  onClick(PopupMenuSoundOff, &TFormMain::PopupMenuSoundOnClick, this);
  onClick(PopupMenuSoundOn, &TFormMain::PopupMenuSoundOnClick, this);

  PopupMenuCaptureSounds =
      withPicture(AddItem(root, "PopupMenuCaptureSounds", 0), TMenuPicture::SoundFile);
  PopupMenuCaptureSound0 = AddItem(*PopupMenuCaptureSounds, "PopupMenuCaptureSound0", 0);
  PopupMenuCaptureSound0->SetCaption("Beep");
  PopupMenuCaptureSound0->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
  PopupMenuCaptureSound0->SetAutoCheck(true);
  PopupMenuCaptureSound0->SetRadioItem(true);
  PopupMenuCaptureSound0->SetGroupIndex(SoundGroup);
  PopupMenuCaptureSound0->SetChecked(true);
  onClick(PopupMenuCaptureSound0, &TFormMain::PopupMenuCaptureSoundOnClick, this);

  PopupMenuDelayTime = withPicture(AddItem(root, "PopupMenuDelayTime", 0), TMenuPicture::Clock);
  onClick(PopupMenuDelayTime, &TFormMain::PopupMenuDelayTimeOnClick, this);
  for (const TDelayEntry& entry : DelayEntries) {
    TMenuItem* item = AddItem(*PopupMenuDelayTime, entry.Name, entry.Seconds);
    item->SetCaption(entry.Caption);
    item->SetAutoCheck(true);
    item->SetRadioItem(true);
    item->SetGroupIndex(DelayGroup);
    onClick(item, &TFormMain::PopupMenuDelayTimeValueOnClick, this);
    PopupMenuDelayTimes.push_back(item);
  }

  PopupMenuLanguageEnglish =
      withPicture(AddItem(root, "PopupMenuLanguageEnglish", LanguageEnglish), TMenuPicture::UnionFlag);
  PopupMenuLanguageGerman =
      withPicture(AddItem(root, "PopupMenuLanguageGerman", LanguageGerman), TMenuPicture::GermanFlag);
  PopupMenuLanguageEnglish->SetCaption(std::string(LanguageMenuCaptionEnglish));
  PopupMenuLanguageGerman->SetCaption(std::string(LanguageMenuCaptionGerman));
  for (TMenuItem* item : {PopupMenuLanguageEnglish, PopupMenuLanguageGerman}) {
    item->SetAutoCheck(true);
    item->SetRadioItem(true);
    item->SetGroupIndex(LanguageGroup);
    onClick(item, &TFormMain::PopupMenuLanguageOnClick, this);
  }

  PopupMenuPictureFilePath =
      withPicture(AddItem(root, "PopupMenuPictureFilePath", 0), TMenuPicture::Folder);
  onClick(PopupMenuPictureFilePath, &TFormMain::PopupMenuPictureFilePathOnClick, this);

  PopupMenuSaveToBmpFile = AddItem(root, "PopupMenuSaveToBmpFile", 1);
  PopupMenuSaveToGifFile = AddItem(root, "PopupMenuSaveToGifFile", 2);
  PopupMenuSaveToJpgFile = AddItem(root, "PopupMenuSaveToJpgFile", 3);
  PopupMenuSaveToPngFile = AddItem(root, "PopupMenuSaveToPngFile", 4);
  PopupMenuCopyToClipboard = AddItem(root, "PopupMenuCopyToClipboard", 0);
  for (TMenuItem* item : {PopupMenuSaveToBmpFile, PopupMenuSaveToGifFile, PopupMenuSaveToJpgFile,
                          PopupMenuSaveToPngFile, PopupMenuCopyToClipboard}) {
    item->SetAutoCheck(true);
    onClick(item, &TFormMain::PopupMenuImageTargetOnClick, this);
  }
  PopupMenuShowCursor = AddItem(root, "PopupMenuShowCursor", 0);
  PopupMenuTerminateAfterCopy = AddItem(root, "PopupMenuTerminateAfterCopy", 0);
  PopupMenuSaveSettings = AddItem(root, "PopupMenuSaveSettings", 0);
  for (TMenuItem* item : {PopupMenuShowCursor, PopupMenuTerminateAfterCopy, PopupMenuSaveSettings})
    item->SetAutoCheck(true);
  onClick(PopupMenuShowCursor, &TFormMain::PopupMenuShowCursorOnClick, this);
  onClick(PopupMenuTerminateAfterCopy, &TFormMain::PopupMenuTerminateAfterCopyOnClick, this);
  onClick(PopupMenuSaveSettings, &TFormMain::PopupMenuSaveSettingsOnClick, this);

  PopupMenuHelp = withPicture(AddItem(root, "PopupMenuHelp", 0), TMenuPicture::Help);
  PopupMenuHelp->SetShortCut(ShortCut(vkF1));
  onClick(PopupMenuHelp, &TFormMain::PopupMenuHelpOnClick, this);
  PopupMenuTerminateApplication =
      withPicture(AddItem(root, "PopupMenuTerminateApplication", 0), TMenuPicture::Exit);
  PopupMenuTerminateApplication->SetShortCut(ShortCut(vkEscape));
  onClick(PopupMenuTerminateApplication, &TFormMain::PopupMenuTerminateApplicationOnClick, this);
}

void TFormMain::PopupMenuOnPopup(TObject*) {
  const TAppSettings& settings = run_.AppSettings;
  const bool magnifierShown = magnifier_ && magnifier_->Visible();
  PopupMenuHideMagnifier->SetVisible(magnifierShown);
  PopupMenuShowMagnifier->SetVisible(!magnifierShown);
  PopupMenuSoundOff->SetVisible(settings.SoundOn);
  PopupMenuSoundOn->SetVisible(!settings.SoundOn);
  if (settings.Language == LanguageEnglish) PopupMenuLanguageEnglish->SetChecked(true);
  if (settings.Language == LanguageGerman) PopupMenuLanguageGerman->SetChecked(true);
  PopupMenuPictureFilePath->SetHint(settings.PictureFilePath);
  PopupMenuSaveToBmpFile->SetChecked(settings.SaveBmpFile);
  PopupMenuSaveToGifFile->SetChecked(settings.SaveGifFile);
  PopupMenuSaveToJpgFile->SetChecked(settings.SaveJpgFile);
  PopupMenuSaveToPngFile->SetChecked(settings.SavePngFile);
  PopupMenuCopyToClipboard->SetChecked(settings.CopyToClipboard);
  PopupMenuShowCursor->SetChecked(settings.ShowCursor);
  PopupMenuTerminateAfterCopy->SetChecked(settings.TerminateAfterCopy);
  PopupMenuSaveSettings->SetChecked(settings.SaveSettings);
}

void TFormMain::PopupMenuMagnifierOnClick(TObject* Sender) {
  const bool visible = Item(Sender)->Tag() == 1;
  run_.AppSettings.MagnifierSettings.Visible = visible;
  if (magnifier_) magnifier_->SetVisible(visible);
}

void TFormMain::PopupMenuSoundOnClick(TObject* Sender) {
  run_.AppSettings.SoundOn = Item(Sender)->Tag() == 1;
}

void TFormMain::PopupMenuCaptureSoundOnClick(TObject* Sender) {
  TMenuItem* item = Item(Sender);
  TAppSettings& settings = run_.AppSettings;
  if (item->Tag() == 0) {
    settings.SoundFileName.clear();
    run_.AppPaths.SoundFilePath.clear();
  } else {
    // The caption holds the file name with each "&" doubled.
    const std::string name = UndoubleAmpersands(item->Caption());
    settings.SoundFileName = name;
    run_.AppPaths.SoundFilePath = run_.AppPaths.SoundFolder + name;
  }
  // A preview, whatever SoundOn says.
  PlaySnapshotSound();
}

void TFormMain::PopupMenuDelayTimeOnClick(TObject*) {
  int& delay = run_.AppSettings.DelayTime;
  TMenuItem* chosen = PopupMenuDelayTimes.front();
  for (TMenuItem* item : PopupMenuDelayTimes)
    if (item->Tag() == delay) chosen = item;
  if (chosen == PopupMenuDelayTimes.front()) delay = 0;  // a value not in the list
  chosen->SetChecked(true);
}

void TFormMain::PopupMenuDelayTimeValueOnClick(TObject* Sender) {
  run_.AppSettings.DelayTime = Item(Sender)->Tag();
}

void TFormMain::PopupMenuLanguageOnClick(TObject* Sender) {
  const UiLanguage language = UiLanguage(Item(Sender)->Tag());
  run_.AppSettings.Language = language;
  run_.ApplyLanguage(language, *this);
}

void TFormMain::PopupMenuPictureFilePathOnClick(TObject*) {
  std::string& folder = run_.AppSettings.PictureFilePath;
  const std::string previous = folder;
  const bool exists = run_.Platform.FileSystem.DirectoryExists(folder);
  if (!exists) folder.clear();
  const std::optional<std::string> chosen = run_.Platform.FolderBrowser.BrowseForFolder(
      std::string(FolderBrowserTitle), exists ? FolderPathForBrowser(folder) : "");
  // Cancelling keeps the folder the user had, even one that is gone now.
  folder = chosen ? *chosen : previous;
  folder = run_.WithFinalSeparator(std::move(folder));
}

void TFormMain::PopupMenuImageTargetOnClick(TObject* Sender) {
  TMenuItem* item = Item(Sender);
  const bool anyChecked = PopupMenuSaveToBmpFile->Checked() || PopupMenuSaveToGifFile->Checked() ||
                          PopupMenuSaveToJpgFile->Checked() || PopupMenuSaveToPngFile->Checked() ||
                          PopupMenuCopyToClipboard->Checked();
  TAppSettings& settings = run_.AppSettings;
  if (!anyChecked) {
    item->SetChecked(true);
    const UiLanguage language = settings.Language;
    Application().MessageBox(std::string(NoTargetText[language]),
                             std::string(ErrorCaption[language]),
                             MessageBoxFlags::Ok | MessageBoxFlags::IconError);
    return;
  }
  bool* const targets[] = {&settings.CopyToClipboard, &settings.SaveBmpFile, &settings.SaveGifFile,
                           &settings.SaveJpgFile, &settings.SavePngFile};
  const int tag = item->Tag();
  if (tag >= 0 && tag < int(std::size(targets))) *targets[tag] = item->Checked();
}

void TFormMain::PopupMenuShowCursorOnClick(TObject* Sender) {
  run_.AppSettings.ShowCursor = Item(Sender)->Checked();
  if (run_.AppSettings.ShowCursor)
    DrawCursorOverlay();
  else
    RestoreCursorBackground();
}

void TFormMain::PopupMenuTerminateAfterCopyOnClick(TObject* Sender) {
  run_.AppSettings.TerminateAfterCopy = Item(Sender)->Checked();
}

void TFormMain::PopupMenuSaveSettingsOnClick(TObject* Sender) {
  run_.AppSettings.SaveSettings = Item(Sender)->Checked();
}

void TFormMain::PopupMenuHelpOnClick(TObject*) {
  // On top again at the next mouse-down.
  SetFormStyle(TFormStyle::fsNormal);
  run_.RunHelp();
}

void TFormMain::PopupMenuTerminateApplicationOnClick(TObject*) { Application().Terminate(); }
