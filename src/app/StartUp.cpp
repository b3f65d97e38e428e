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
  run.Application.ProcessMessages();
  if (settings.SoundOn) windows.PlaySnapshotSound();
}

void RunFramlet(TFramletRun& run, IMainWindows& windows) {
  TApplication& application = run.Application;
  run.InitialiseMainModule();
  // A refusal only asks the loop to end; the remaining steps still run.
  run.RunLocaleCheck();

  application.SetCursor(TCursor::crDefault);
  application.ProcessMessages();
  application.SetTitle(ApplicationTitle);

  windows.CreateMainForm();
  windows.CreateMagnifierForm();
  windows.HideForms();
  application.ProcessMessages();

  windows.RunDelayCountdown();
  FreezeAndShow(run, windows);
  windows.MoveMagnifierToKeptTop();

  // On the first run FormMain is still hidden: the loop shows it first, in
  // its normal style.
  if (!windows.MainFormVisible()) windows.ShowMainForm();
  application.Run();

  windows.DestroyForms();
}
