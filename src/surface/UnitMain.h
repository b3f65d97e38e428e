#pragma once
// TFormMain: the full-screen window that shows the frozen desktop. It takes
// the snapshot and the cursor overlay, lets the user drag a rectangle,
// delivers the region to the clipboard and the picture files, counts down
// the start-up delay, plays the sounds, and holds the options menu.

#include <memory>
#include <string>
#include <vector>

#include "lang/LanguageTexts.h"
#include "magnifier/MagnifierHost.h"
#include "surface/CursorOverlay.h"
#include "surface/RegionDelivery.h"
#include "ui/Forms.h"
#include "ui/Image.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

class TFramletRun;
class TFormMagnifier;

// A file name as a menu caption that shows it unchanged, and back.
std::string DoubleAmpersands(const std::string& text);
std::string UndoubleAmpersands(const std::string& caption);

class TFormMain : public TForm, public IMagnifierHost, public IMainLanguageTarget {
 public:
  TFormMain(TApplication& application, TFramletRun& run);
  ~TFormMain() override;

  // The magnifier, once it exists (it is created after this form).
  void SetMagnifier(TFormMagnifier* magnifier) { magnifier_ = magnifier; }
  TFormMagnifier* Magnifier() const { return magnifier_; }

  // --- Components ---
  TImage* Image;
  TPanel* PanelHint;
  TBevel* BevelHint;
  TTimer* TimerActivateHint;
  TPopupMenu* PopupMenu;
  TMenuItem* PopupMenuHideMagnifier;
  TMenuItem* PopupMenuShowMagnifier;
  TMenuItem* PopupMenuSoundOff;
  TMenuItem* PopupMenuSoundOn;
  TMenuItem* PopupMenuCaptureSounds;
  TMenuItem* PopupMenuCaptureSound0;
  TMenuItem* PopupMenuDelayTime;
  std::vector<TMenuItem*> PopupMenuDelayTimes;  // 0, 1, 2, 5, 10, 20, 50 s
  TMenuItem* PopupMenuLanguageEnglish;
  TMenuItem* PopupMenuLanguageGerman;
  TMenuItem* PopupMenuPictureFilePath;
  TMenuItem* PopupMenuSaveToBmpFile;
  TMenuItem* PopupMenuSaveToGifFile;
  TMenuItem* PopupMenuSaveToJpgFile;
  TMenuItem* PopupMenuSaveToPngFile;
  TMenuItem* PopupMenuCopyToClipboard;
  TMenuItem* PopupMenuShowCursor;
  TMenuItem* PopupMenuTerminateAfterCopy;
  TMenuItem* PopupMenuSaveSettings;
  TMenuItem* PopupMenuHelp;
  TMenuItem* PopupMenuTerminateApplication;

  // --- Life ---
  void FormMainOnCreate(TObject* Sender);
  void FormMainOnShow(TObject* Sender);
  void FormMainOnDestroy(TObject* Sender);

  // --- Snapshot and cursor overlay ---
  void TakeDesktopSnapshot();
  void PrepareCursorOverlay();
  void DrawCursorOverlay();
  void RestoreCursorBackground();

  // --- Selection ---
  void ImageOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ImageOnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ImageOnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormMainOnKeyPress(TObject* Sender, char16_t& Key);
  void ApplicationOnHint(TObject* Sender);
  void TimerActivateHintOnTimer(TObject* Sender);

  // --- Countdown and sounds ---
  void RunDelayCountdown();
  void PlaySnapshotSound();
  void AddSoundMenuItem(const std::string& fileName);

  // --- Popup menu ---
  void PopupMenuOnPopup(TObject* Sender);
  void PopupMenuMagnifierOnClick(TObject* Sender);
  void PopupMenuSoundOnClick(TObject* Sender);
  void PopupMenuCaptureSoundOnClick(TObject* Sender);
  void PopupMenuDelayTimeOnClick(TObject* Sender);
  void PopupMenuDelayTimeValueOnClick(TObject* Sender);
  void PopupMenuLanguageOnClick(TObject* Sender);
  void PopupMenuPictureFilePathOnClick(TObject* Sender);
  void PopupMenuImageTargetOnClick(TObject* Sender);
  void PopupMenuShowCursorOnClick(TObject* Sender);
  void PopupMenuTerminateAfterCopyOnClick(TObject* Sender);
  void PopupMenuSaveSettingsOnClick(TObject* Sender);
  void PopupMenuHelpOnClick(TObject* Sender);
  void PopupMenuTerminateApplicationOnClick(TObject* Sender);

  // --- IMagnifierHost ---
  const TBitmap& DesktopSnapshot() const override { return Image->Picture(); }
  bool Selecting() const override { return selecting_; }
  int PressScreenX() const override { return pressScreenX_; }
  int PressScreenY() const override { return pressScreenY_; }
  void PassKeyPress(char16_t& key) override { FormMainOnKeyPress(nullptr, key); }
  void OpenHelp() override { PopupMenuHelpOnClick(nullptr); }
  void MagnifierDestroyed() override { magnifier_ = nullptr; }

  // --- IMainLanguageTarget ---
  void SetMainWindowTexts(const TMainWindowTexts& texts) override;
  bool MagnifierCreated() const override;
  IMagnifierLanguageTarget& MagnifierLanguageTarget() override;

  // --- State ---
  int StartCursorX = 0;
  int StartCursorY = 0;
  int AnchorX = 0;
  int AnchorY = 0;
  TRect LastRect;
  int HintX = 0;
  int HintY = 0;
  std::vector<TMenuItem*> SoundMenuItems;  // [0] is the "Beep" item
  int SoundMenuCount = 0;
  std::unique_ptr<TRegionOutputs> Outputs;  // RegionBitmap and the encoders
  std::unique_ptr<TCursorOverlay> Overlay;

 private:
  void BuildComponents();
  void BuildPopupMenu();
  void BuildSoundMenu();
  TMenuItem* AddItem(TMenuItem& parent, const char* name, int tag);
  void SetImageAndApplicationCursor(TCursor cursor);
  void RepaintOverlay();
  void EraseBand();

  TFramletRun& run_;
  TFormMagnifier* magnifier_ = nullptr;
  bool selecting_ = false;
  bool bandShown_ = false;  // LastRect is drawn into the snapshot
  int pressScreenX_ = 0;
  int pressScreenY_ = 0;
};
