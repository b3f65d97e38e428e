// TFormMain: the release of the left button delivers the selected region.

#include "app/FramletRun.h"
#include "surface/UnitMain.h"
#include "ui/Application.h"

void TFormMain::SetImageAndApplicationCursor(TCursor cursor) {
  Image->SetCursor(cursor);
  Application().SetCursor(cursor);
}

void TFormMain::ImageOnMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != TMouseButton::mbLeft) return;
  // Only a band that this drag drew, and the user saw, is delivered: after a
  // press that started no selection (Ctrl, Shift) LastRect is still the
  // last grab's, and delivering it would write that region again.
  const bool bandOfThisDrag = selecting_ && bandShown_;
  selecting_ = false;
  // The snapshot must hold no band when the region is cut out of it.
  EraseBand();
  // An empty band still reaches the delivery, so that a release with every
  // target off ends the grab as before.
  const TRect band = bandOfThisDrag ? LastRect : TRect{X, Y, X, Y};

  const TAppSettings& settings = run_.AppSettings;
  const UiLanguage language = settings.Language;
  TDeliveryOptions options;
  options.CopyToClipboard = settings.CopyToClipboard;
  options.Files = {settings.SaveBmpFile, settings.SaveGifFile, settings.SaveJpgFile,
                   settings.SavePngFile};
  options.SoundOn = settings.SoundOn;
  options.PictureFilePath = settings.PictureFilePath;
  options.Texts = DeliveryTextsIn(language);
  const TPlatform& platform = run_.Platform;
  const TDeliveryServices services{
      platform.Clipboard,
      platform.Clock,
      platform.Sound,
      platform.FileSystem,
      platform.MessageBox,
      [this](bool hourglass) {
        SetImageAndApplicationCursor(hourglass ? TCursor::crHourGlass : TCursor::crCross);
      },
      [this](const std::exception& error) { run_.ShowException(error); },
      &platform.Windows};
  if (DeliverRegion(*Outputs, Image->Picture(), band, options, services) ==
      TDeliveryResult::TooSmall)
    return;

  TApplication& application = Application();
  if (settings.TerminateAfterCopy) {
    application.ProcessMessages();
    application.Terminate();
    return;
  }
  application.HintPause = 10;
  application.HintShortPause = 10;
  application.HintHidePause = 1000;
  Image->SetShowHint(true);
  TimerActivateHint->SetEnabled(true);
  HintX = X;
  HintY = Y;
}
