#pragma once
// The start-up sequence from the settings to the message loop, and the
// shutdown after it. It drives the two windows through IMainWindows, which
// the windows' module implements (and a test double records).

#include "lang/LanguageTexts.h"
#include "platform/WindowSystem.h"

class TFramletRun;

class IMainWindows {
 public:
  virtual ~IMainWindows() = default;

  // FormMain is created and its creation handler runs; then FormMagnifier,
  // whose creation handler reads [Magnifier] and parks it below the desktop.
  virtual void CreateMainForm() = 0;
  virtual void CreateMagnifierForm() = 0;
  virtual void HideForms() = 0;
  // Blocks for DelayTime seconds with its beeps.
  virtual void RunDelayCountdown() = 0;

  virtual void TakeDesktopSnapshot() = 0;
  virtual void PrepareCursorOverlay() = 0;
  virtual void DrawCursorOverlay() = 0;
  virtual void SetMainFormStyle(TFormStyle style) = 0;
  // Shows FormMain; its show handler runs (the first-run help).
  virtual void ShowMainForm() = 0;
  virtual bool MainFormVisible() const = 0;
  virtual void SetMagnifierFormStyle(TFormStyle style) = 0;
  virtual void SetMagnifierVisible(bool visible) = 0;
  virtual void PlaySnapshotSound() = 0;
  // The magnifier's top edge to the one kept (clamped) from its settings.
  virtual void MoveMagnifierToKeptTop() = 0;

  // Both windows in the reverse order of their creation: FormMagnifier
  // first (it writes [Magnifier]), then FormMain (it writes [General]), as
  // TApplication::DestroyForms does.
  virtual void DestroyForms() = 0;
};

// Freezes the desktop, prepares (and with ShowCursor draws) the cursor
// overlay, gives both windows their style, shows them (FormMain only when
// it is not the first run), lets them paint and plays the snapshot sound.
void FreezeAndShow(TFramletRun& run, IMainWindows& windows);

// The whole program from the settings to the end of shutdown: settings and
// paths, locale check, application title, both windows created and hidden,
// delay countdown, FreezeAndShow, the magnifier's top edge, the message loop
// (showing FormMain first on the first run), the windows destroyed.
void RunFramlet(TFramletRun& run, IMainWindows& windows);
