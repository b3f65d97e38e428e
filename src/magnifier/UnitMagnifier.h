#pragma once
// TFormMagnifier: the zoom window floating above the frozen desktop. It
// shows the pixels around the mouse at 1x to 12x with a crosshair, the
// mouse's screen coordinates and the colour under it or the dragged size,
// redraws every 10 ms while shown, and copies its view to the clipboard.

#include <array>
#include <memory>

#include "lang/LanguageTexts.h"
#include "magnifier/MagnifierHost.h"
#include "magnifier/MagnifierLabels.h"
#include "magnifier/ZoomGeometry.h"
#include "ui/Forms.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

class TFramletRun;

class TFormMagnifier : public TForm, public IMagnifierLanguageTarget {
 public:
  TFormMagnifier(TApplication& application, TFramletRun& run, IMagnifierHost& host);

  // --- Components ---
  TPanel* Panel;
  TImage* Image;
  TLabel* LabelX;
  TLabel* LabelY;
  TLabel* LabelRed;
  TLabel* LabelGreen;
  TLabel* LabelBlue;
  TLabel* LabelDeltaX;
  TLabel* LabelDeltaY;
  TTimer* Timer;
  TPopupMenu* PopupMenu;
  std::array<TMenuItem*, MaxMagnification> PopupMenuMagnification;  // [m - 1] has tag m
  TMenuItem* PopupMenuSeparator;
  TMenuItem* PopupMenuShowCrossHair;
  TMenuItem* PopupMenuSaveSettings;

  // --- The view ---
  void ApplyMagnification();
  void RenderMagnifier(bool drawCrossHair);
  void CopyMagnifierImage();

  // --- Window life ---
  void FormMagnifierOnCreate(TObject* Sender);
  void FormMagnifierOnShow(TObject* Sender);
  void FormMagnifierOnHide(TObject* Sender);
  void FormMagnifierOnCloseQuery(TObject* Sender, bool& CanClose);
  void FormMagnifierOnClose(TObject* Sender, TCloseAction& Action);
  void FormMagnifierOnDestroy(TObject* Sender);
  void ApplicationOnActivate(TObject* Sender);
  void TimerOnTick(TObject* Sender);

  // --- Input ---
  void FormMagnifierOnKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
  void FormMagnifierOnKeyPress(TObject* Sender, char16_t& Key);
  void FormMagnifierOnMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta,
                                 TPoint MousePos, bool& Handled);
  void PopupMenuMagnificationOnClick(TObject* Sender);
  void PopupMenuShowCrossHairOnClick(TObject* Sender);
  void PopupMenuSaveSettingsOnClick(TObject* Sender);
  void PopupMenuOnPopup(TObject* Sender);

  void SetMagnifierTexts(const TMagnifierTexts& texts) override;

  // --- Module state ---
  bool RenderBusy = false;
  bool MagnifierClosing = false;
  bool MagnifierCreated = false;
  int KeptTop = 0;
  TZoomGeometry ZoomGeometry;
  TMagnifierLabels Labels;
  std::unique_ptr<TBitmap> ViewCopyBitmap;

 private:
  void BuildComponents();
  void BuildPopupMenu();
  TLabel* MakeLabel(int left, const char* caption, TColor textColor, bool blackBackground);
  void ShowLabelTexts();
  void ToggleCrossHair();
  void StepMagnification(int step);
  void StartTimer();
  void StopTimer();

  TFramletRun& run_;
  IMagnifierHost& host_;
};
