#pragma once
// The two windows as the start-up sequence drives them.

#include "app/StartUp.h"

class TFramletRun;
class TFormMain;
class TFormMagnifier;

class TFramletWindows : public IMainWindows {
 public:
  explicit TFramletWindows(TFramletRun& run) : run_(run) {}

  void CreateMainForm() override;
  void CreateMagnifierForm() override;
  void HideForms() override;
  void RunDelayCountdown() override;
  void TakeDesktopSnapshot() override;
  void PrepareCursorOverlay() override;
  void DrawCursorOverlay() override;
  void SetMainFormStyle(TFormStyle style) override;
  void ShowMainForm() override;
  bool MainFormVisible() const override;
  void SetMagnifierFormStyle(TFormStyle style) override;
  void SetMagnifierVisible(bool visible) override;
  void PlaySnapshotSound() override;
  void MoveMagnifierToKeptTop() override;
  void DestroyForms() override;

  // Null before creation and after destruction.
  TFormMain* FormMain() const { return main_; }
  TFormMagnifier* FormMagnifier() const { return magnifier_; }

 private:
  TFramletRun& run_;
  TFormMain* main_ = nullptr;
  TFormMagnifier* magnifier_ = nullptr;
};
