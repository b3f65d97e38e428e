// TFormMain: its components as designed, creation, first showing and
// destruction, the language texts, and the frozen desktop with its cursor
// overlay.

#include "surface/UnitMain.h"

#include "app/FramletRun.h"
#include "magnifier/UnitMagnifier.h"
#include "surface/VirtualScreen.h"
#include "ui/Application.h"
#include "ui/Scaling.h"

namespace {
constexpr int PanelHintHeight = 19;
}

TFormMain::TFormMain(TApplication& application, TFramletRun& run) : TForm(application), run_(run) {
  BuildComponents();
  OnCreate = [this](TObject* s) { FormMainOnCreate(s); };
  OnShow = [this](TObject* s) { FormMainOnShow(s); };
  OnDestroy = [this](TObject* s) { FormMainOnDestroy(s); };
  OnKeyPress = [this](TObject* s, char16_t& key) { FormMainOnKeyPress(s, key); };
  OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ImageOnMouseDown(s, b, sh, x, y);
  };
  OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { ImageOnMouseMove(s, sh, x, y); };
}

TFormMain::~TFormMain() = default;

void TFormMain::BuildComponents() {
  SetName("FormMain");
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetBorderIcons({false, false, false});
  SetColor(clBackground);
  SetCursor(TCursor::crCross);
  SetKeyPreview(true);

  Image = new TImage(this);
  Image->SetName("Image");
  Image->SetParent(this);
  Image->SetAlign(TAlign::alClient);
  Image->SetCursor(TCursor::crCross);
  Image->SetShowHint(false);
  Image->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ImageOnMouseDown(s, b, sh, x, y);
  };
  Image->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    ImageOnMouseMove(s, sh, x, y);
  };
  Image->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ImageOnMouseUp(s, b, sh, x, y);
  };

  // The hint panel's text grows with the screen's density, as the menu's it
  // stands beside; the form's font measures it.
  const int pixelsPerInch = Application().Platform().Windows.PixelsPerInch();
  TFont font = Font();
  font.Height = ScaledToPixelsPerInch(font.Height, pixelsPerInch);
  SetFont(font);
  const int panelHintHeight = ScaledToPixelsPerInch(PanelHintHeight, pixelsPerInch);
  PanelHint = new TPanel(this);
  PanelHint->SetName("PanelHint");
  PanelHint->SetParent(this);
  PanelHint->SetAlignment(TAlignment::taLeftJustify);
  PanelHint->SetBevelOuter(TBevelCut::bvNone);
  PanelHint->SetColor(clInfoBk);
  PanelHint->SetFont(font);
  PanelHint->SetBounds(0, 0, 100, panelHintHeight);
  PanelHint->Hide();
  BevelHint = new TBevel(this);
  BevelHint->SetParent(PanelHint);
  BevelHint->SetShape(TBevelShape::bsFrame);
  BevelHint->SetBounds(0, 0, 100, panelHintHeight);
  BevelHint->SetAnchors({true, true, true, true});

  TimerActivateHint = new TTimer(this);
  TimerActivateHint->SetInterval(1);
  TimerActivateHint->SetEnabled(false);
  TimerActivateHint->SetOnTimer([this](TObject* s) { TimerActivateHintOnTimer(s); });

  BuildPopupMenu();
  SetPopupMenu(PopupMenu);
}

void TFormMain::FormMainOnCreate(TObject*) {
  TApplication& application = Application();
  TAppSettings& settings = run_.AppSettings;
  run_.ApplyLanguage(settings.Language, *this);

  SetCursor(TCursor::crDefault);  // the Image keeps its crosshair
  application.SetCursor(TCursor::crDefault);
  application.ProcessMessages();

  application.HintPause = 10;
  application.HintShortPause = 10;
  application.HintHidePause = 1000;
  application.OnHint = [this](TObject* s) { ApplicationOnHint(s); };

  Outputs = std::make_unique<TRegionOutputs>();
  Overlay = std::make_unique<TCursorOverlay>();

  run_.ValidatePictureFilePath();

  BuildSoundMenu();

  const IScreen& screen = run_.Platform.Screen;
  run_.VirtualScreenRect = ComputeVirtualScreenRect(
      screen.MonitorRects(), screen.VirtualScreenWidth(), screen.VirtualScreenHeight());
  const TVirtualScreenRect& desktop = run_.VirtualScreenRect;

  const TPoint mouse = run_.Platform.Mouse.CursorPos();
  StartCursorX = mouse.X - desktop.Left;
  StartCursorY = mouse.Y - desktop.Top;
  SetBounds(desktop.Left, desktop.Top, desktop.Width, desktop.Height);
  LastRect = Rect(0, 0, 0, 0);
}

void TFormMain::FormMainOnShow(TObject*) {
  run_.OpenHelpOnFirstRun();
  SetBounds(run_.VirtualScreenRect.Left, run_.VirtualScreenRect.Top, Width(), Height());
}

void TFormMain::FormMainOnDestroy(TObject*) {
  run_.WriteGeneralSettings();
  // The items added for .wav files, the last first; "Beep" stays with the menu.
  for (int index = SoundMenuCount; index >= 1; --index) {
    delete SoundMenuItems[std::size_t(index)];
    SoundMenuItems.pop_back();
  }
  SoundMenuCount = 0;
  if (Outputs) Outputs->ReleaseEncoders();
  Overlay.reset();
  Outputs.reset();
}

void TFormMain::SetMainWindowTexts(const TMainWindowTexts& texts) {
  const std::pair<TMenuItem*, std::string_view> captions[] = {
      {PopupMenuHideMagnifier, texts.PopupMenuHideMagnifier},
      {PopupMenuShowMagnifier, texts.PopupMenuShowMagnifier},
      {PopupMenuSoundOff, texts.PopupMenuSoundOff},
      {PopupMenuSoundOn, texts.PopupMenuSoundOn},
      {PopupMenuCaptureSounds, texts.PopupMenuCaptureSounds},
      {PopupMenuDelayTime, texts.PopupMenuDelayTime},
      {PopupMenuPictureFilePath, texts.PopupMenuPictureFilePath},
      {PopupMenuSaveToBmpFile, texts.PopupMenuSaveToBmpFile},
      {PopupMenuSaveToGifFile, texts.PopupMenuSaveToGifFile},
      {PopupMenuSaveToJpgFile, texts.PopupMenuSaveToJpgFile},
      {PopupMenuSaveToPngFile, texts.PopupMenuSaveToPngFile},
      {PopupMenuCopyToClipboard, texts.PopupMenuCopyToClipboard},
      {PopupMenuShowCursor, texts.PopupMenuShowCursor},
      {PopupMenuTerminateAfterCopy, texts.PopupMenuTerminateAfterCopy},
      {PopupMenuSaveSettings, texts.PopupMenuSaveSettings},
      {PopupMenuHelp, texts.PopupMenuHelp},
      {PopupMenuTerminateApplication, texts.PopupMenuTerminateApplication},
  };
  for (const auto& [item, caption] : captions) item->SetCaption(std::string(caption));
  Image->SetHint(std::string(texts.ImageHint));
}

bool TFormMain::MagnifierCreated() const { return magnifier_ && magnifier_->MagnifierCreated; }

IMagnifierLanguageTarget& TFormMain::MagnifierLanguageTarget() { return *magnifier_; }

void TFormMain::TakeDesktopSnapshot() {
  const TVirtualScreenRect& desktop = run_.VirtualScreenRect;
  TBitmap& snapshot = Image->Picture();
  snapshot.SetSize(desktop.Width, desktop.Height);
  run_.Platform.Screen.CopyScreenRect(snapshot, 0, 0, desktop.Width, desktop.Height, desktop.Left,
                                      desktop.Top);
  Image->Invalidate();
}

void TFormMain::PrepareCursorOverlay() {
  Overlay->Prepare(Image->Picture(), run_.Platform.Cursor, run_.Platform.Screen,
                   run_.VirtualScreenRect.Left, run_.VirtualScreenRect.Top, StartCursorX,
                   StartCursorY);
}

void TFormMain::DrawCursorOverlay() {
  Overlay->Draw(Image->Picture());
  RepaintOverlay();
}

void TFormMain::RestoreCursorBackground() {
  Overlay->Restore(Image->Picture());
  RepaintOverlay();
}

void TFormMain::RepaintOverlay() {
  const TCursorOverlay& o = *Overlay;
  Image->InvalidateRect(
      Rect(o.CursorX, o.CursorY, o.CursorX + o.CursorWidth, o.CursorY + o.CursorHeight));
  Update();
}
