#include "app/StartUp.h"

#include "app/FramletRun.h"

void FreezeAndShow(TFramletRun& run, IMainWindows& windows) {
  const TAppSettings& settings = run.AppSettings;
  windows.TakeDesktopSnapshot();
  windows.PrepareCursorOverlay();
  if (settings.ShowCursor) windows.DrawCursorOverlay();
  if (settings.FirstRun) {
    // Not on top, and shown by the message loop, so the help opens over it.
    windows.SetMainFormStyle(TFormStyle::fsNormal);
  } else {
    windows.SetMainFormStyle(TFormStyle::fsStayOnTop);
    windows.ShowMainForm();
  }
  windows.SetMagnifierFormStyle(TFormStyle::fsStayOnTop);
  windows.SetMagnifierVisible(settings.MagnifierSettings.Visible);
  run.Platform.Windows.ProcessMessages();
  if (settings.SoundOn) windows.PlaySnapshotSound();
}

void RunFramlet(TFramletRun& run, IMainWindows& windows) {
  IWindowSystem& system = run.Platform.Windows;
  run.InitialiseMainModule();
  // A refusal only asks the loop to end; the remaining steps still run.
  run.RunLocaleCheck();

  system.SetApplicationCursor(TCursor::crDefault);
  system.ProcessMessages();
  system.SetApplicationTitle(ApplicationTitle);

  windows.CreateMainForm();
  windows.CreateMagnifierForm();
  windows.HideForms();
  system.ProcessMessages();

  windows.RunDelayCountdown();
  FreezeAndShow(run, windows);
  windows.MoveMagnifierToKeptTop();

  if (!windows.MainFormVisible()) windows.ShowMainForm();
  system.Run();

  windows.DestroyMagnifierForm();
  windows.DestroyMainForm();
}
