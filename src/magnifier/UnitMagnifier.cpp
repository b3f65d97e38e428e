// TFormMagnifier: its components as designed, creation with the settings of
// [Magnifier], showing, hiding, closing and destruction.

#include "magnifier/UnitMagnifier.h"

#include "app/FramletRun.h"
#include "magnifier/MagnifierLabelLayout.h"
#include "magnifier/MagnifierPlacement.h"
#include "ui/Application.h"

namespace {
constexpr int LabelTop = 269;
constexpr int DesignedClientHeight = 289;
constexpr unsigned TimerIntervalMs = 10;
constexpr TColor LabelBlueColor = RGB(64, 128, 255);
}  // namespace

TFormMagnifier::TFormMagnifier(TApplication& application, TFramletRun& run, IMagnifierHost& host)
    : TForm(application), run_(run), host_(host) {
  BuildComponents();
  OnCreate = [this](TObject* s) { FormMagnifierOnCreate(s); };
  OnShow = [this](TObject* s) { FormMagnifierOnShow(s); };
  OnHide = [this](TObject* s) { FormMagnifierOnHide(s); };
  OnCloseQuery = [this](TObject* s, bool& canClose) { FormMagnifierOnCloseQuery(s, canClose); };
  OnClose = [this](TObject* s, TCloseAction& action) { FormMagnifierOnClose(s, action); };
  OnDestroy = [this](TObject* s) { FormMagnifierOnDestroy(s); };
  OnKeyDown = [this](TObject* s, TKey& key, TShiftState shift) {
    FormMagnifierOnKeyDown(s, key, shift);
  };
  OnKeyPress = [this](TObject* s, char16_t& key) { FormMagnifierOnKeyPress(s, key); };
  OnMouseWheel = [this](TObject* s, TShiftState shift, int delta, TPoint at, bool& handled) {
    FormMagnifierOnMouseWheel(s, shift, delta, at, handled);
  };
}

TLabel* TFormMagnifier::MakeLabel(int left, const char* caption, TColor textColor,
                                  bool blackBackground) {
  auto* label = new TLabel(this);
  label->SetParent(this);
  label->SetAutoSize(true);
  label->SetAnchors({true, false, false, true});
  TFont font = Font();
  font.Color = textColor;
  label->SetFont(font);
  if (blackBackground) label->SetLabelColor(clBlack);
  label->SetCaption(caption);
  label->SetLeft(left);
  label->SetTop(LabelTop);
  return label;
}

void TFormMagnifier::BuildComponents() {
  SetName("FormMagnifier");
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons({true, false, false});  // the close button only
  SetColor(clBlack);
  SetCursor(TCursor::crCross);
  SetFont(TFont{"MS Sans Serif", 13, clWindowText});
  SetShowHint(true);
  SetIcon("MAGNIFIER");
  SetCaption("Lupe  (5x)");
  // The designed client size, so the bottom-anchored labels keep their place.
  SetClientSize(ViewportSize, DesignedClientHeight);

  Panel = new TPanel(this);
  Panel->SetParent(this);
  Panel->SetBevelOuter(TBevelCut::bvNone);
  Panel->SetColor(clBackground);
  Panel->SetBounds(0, 0, ViewportSize, ViewportSize);

  Image = new TImage(this);
  Image->SetParent(Panel);
  Image->SetCursor(TCursor::crCross);

  LabelX = MakeLabel(6, "LabelX", clWhite, true);
  LabelY = MakeLabel(58, "LabelY", clWhite, true);
  LabelRed = MakeLabel(120, "0", clRed, false);
  LabelGreen = MakeLabel(170, "0", clLime, false);
  LabelBlue = MakeLabel(220, "0", clBlue, false);
  LabelDeltaX = MakeLabel(110, "LabelDeltaX", clWhite, true);
  LabelDeltaY = MakeLabel(186, "LabelDeltaY", clWhite, true);
  LabelDeltaX->Hide();
  LabelDeltaY->Hide();

  Timer = new TTimer(this);
  Timer->SetEnabled(false);
  Timer->SetInterval(TimerIntervalMs);

  BuildPopupMenu();
  SetPopupMenu(PopupMenu);
}

void TFormMagnifier::FormMagnifierOnCreate(TObject*) {
  TApplication& application = Application();
  TAppSettings& settings = run_.AppSettings;
  TMagnifierSettings& magnifier = settings.MagnifierSettings;
  const TVirtualScreenRect& desktop = run_.VirtualScreenRect;

  application.OnActivate = [this](TObject* s) { ApplicationOnActivate(s); };
  LabelDeltaX->SetCaption("deltaX=1");
  LabelDeltaY->SetCaption("deltaY=1");

  Panel->SetBounds(0, 0, ViewportSize, ViewportSize);
  Image->SetBounds(0, 0, ZoomBitmapSize, ZoomBitmapSize);
  Image->Picture().SetSize(ZoomBitmapSize, ZoomBitmapSize);
  TPen& pen = Image->Canvas().Pen;
  pen.Style = TPenStyle::psSolid;
  pen.Width = 1;
  pen.Mode = TPenMode::pmNot;
  Image->Canvas().Brush.Color = clBlack;

  // The labels' text and places for the screen's density (at 96 dpi the
  // design's). The client size first: the labels are anchored to the bottom
  // edge and would move with it.
  IWindowSystem& windows = application.Platform().Windows;
  const std::string fontName = Font().Name;
  const TMagnifierLabelLayout layout = LayOutMagnifierLabels(
      windows.PixelsPerInch(),
      [&](int height, const std::string& text) {
        return windows.TextExtent({fontName, height}, text).cx;
      },
      [&](int height) {
        return windows.TextExtent({fontName, height}, "0").cy;
      });
  TLabel* const labels[MagnifierLabelCount] = {LabelX,    LabelY,      LabelRed,   LabelGreen,
                                               LabelBlue, LabelDeltaX, LabelDeltaY};
  for (TLabel* label : labels) {
    TFont font = label->Font();
    font.Height = layout.FontHeight;
    label->SetFont(font);
  }
  SetClientSize(ViewportSize, layout.ClientHeight);
  for (std::size_t i = 0; i < MagnifierLabelCount; ++i) {
    labels[i]->SetLeft(layout.Places[i].X);
    labels[i]->SetTop(layout.Places[i].Y);
  }
  const int outerWidth = Width();

  run_.ReadMagnifierSettings();
  const TPoint kept = ClampMagnifierPosition(
      magnifier.Left, magnifier.Top, outerWidth,
      Rect(desktop.Left, desktop.Top, desktop.Left + desktop.Width, desktop.Top + desktop.Height));
  magnifier.Left = kept.X;
  magnifier.Top = kept.Y;
  KeptTop = kept.Y;
  // Parked just below the virtual desktop, out of the snapshot.
  SetBounds(magnifier.Left, desktop.Top + desktop.Height, Width(), Height());
  magnifier.Magnification = ClampMagnification(magnifier.Magnification);

  application.HintPause = 100;
  application.HintHidePause = 3000;
  application.HintShortPause = 50;
  ApplyMagnifierLanguage(settings.Language, *this);
  TFont blue = LabelBlue->Font();
  blue.Color = LabelBlueColor;
  LabelBlue->SetFont(blue);

  // The window exists on screen once, below the desktop, and stays hidden.
  Show();
  application.ProcessMessages();
  Hide();
  application.ProcessMessages();

  ApplyMagnification();
  MagnifierCreated = true;
}

void TFormMagnifier::StartTimer() {
  Timer->SetOnTimer([this](TObject* s) { TimerOnTick(s); });
  Timer->SetEnabled(true);
}

void TFormMagnifier::StopTimer() {
  Timer->SetEnabled(false);
  Timer->SetOnTimer(nullptr);
}

void TFormMagnifier::FormMagnifierOnShow(TObject*) {
  MagnifierClosing = false;
  BringToFront();
  SetFocus();
  StartTimer();
}

void TFormMagnifier::FormMagnifierOnHide(TObject*) { StopTimer(); }

void TFormMagnifier::ApplicationOnActivate(TObject*) {
  if (!run_.AppSettings.MagnifierSettings.Visible) return;
  Show();
  BringToFront();
  SetFocus();
}

void TFormMagnifier::TimerOnTick(TObject*) {
  Application().ProcessMessages();
  if (RenderBusy || Minimized() || MagnifierClosing) return;
  RenderBusy = true;
  RenderMagnifier(run_.AppSettings.MagnifierSettings.ShowCrossHair);
  RenderBusy = false;
}

void TFormMagnifier::FormMagnifierOnCloseQuery(TObject*, bool& CanClose) {
  CanClose = false;
  MagnifierClosing = true;
  StopTimer();
  // Lets a tick that is under way finish before the window goes.
  Application().ProcessMessagesFor(2 * TimerIntervalMs);
  CanClose = true;
}

void TFormMagnifier::FormMagnifierOnClose(TObject*, TCloseAction&) {
  if (MagnifierClosing) run_.AppSettings.MagnifierSettings.Visible = false;
}

void TFormMagnifier::FormMagnifierOnDestroy(TObject*) {
  // The application outlives this window; a message box shown from here on
  // (a settings file that cannot be written) may reactivate it.
  Application().OnActivate = nullptr;
  host_.MagnifierDestroyed();
  ViewCopyBitmap.reset();
  run_.WriteMagnifierSettings(Left(), Top());
}

void TFormMagnifier::SetMagnifierTexts(const TMagnifierTexts& texts) {
  PopupMenuShowCrossHair->SetCaption(std::string(texts.PopupMenuShowCrossHair));
  PopupMenuSaveSettings->SetCaption(std::string(texts.PopupMenuSaveSettings));
  SetHint(std::string(texts.FormMagnifierHint));
}
