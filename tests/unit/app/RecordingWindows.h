#pragma once
// A stand-in for the two windows that records what the start-up sequence
// asks of them, in order.

#include <string>
#include <vector>

#include "app/FramletRun.h"
#include "app/StartUp.h"

class TRecordingWindows : public IMainWindows {
 public:
  explicit TRecordingWindows(TFramletRun& run) : run_(run) {}

  void CreateMainForm() override { Record("CreateMainForm"); }
  // The magnifier's creation reads its section.
  void CreateMagnifierForm() override {
    run_.ReadMagnifierSettings();
    Record("CreateMagnifierForm");
  }
  void HideForms() override {
    mainVisible_ = false;
    Record("HideForms");
  }
  void RunDelayCountdown() override { Record("RunDelayCountdown"); }
  void TakeDesktopSnapshot() override { Record("TakeDesktopSnapshot"); }
  void PrepareCursorOverlay() override { Record("PrepareCursorOverlay"); }
  void DrawCursorOverlay() override { Record("DrawCursorOverlay"); }
  void SetMainFormStyle(TFormStyle style) override {
    Record(style == TFormStyle::fsStayOnTop ? "MainStayOnTop" : "MainNormal");
  }
  void ShowMainForm() override {
    mainVisible_ = true;
    Record("ShowMainForm");
    if (OnShowMainForm) OnShowMainForm();
  }
  bool MainFormVisible() const override { return mainVisible_; }
  void SetMagnifierFormStyle(TFormStyle style) override {
    Record(style == TFormStyle::fsStayOnTop ? "MagnifierStayOnTop" : "MagnifierNormal");
  }
  void SetMagnifierVisible(bool visible) override {
    Record(visible ? "MagnifierShown" : "MagnifierHidden");
  }
  void PlaySnapshotSound() override { Record("PlaySnapshotSound"); }
  void MoveMagnifierToKeptTop() override { Record("MoveMagnifierToKeptTop"); }
  void DestroyForms() override { Record("DestroyForms"); }

  void Record(const std::string& call) { Calls.push_back(call); }

  std::vector<std::string> Calls;
  // Runs as FormMain's show handler would.
  std::function<void()> OnShowMainForm;

 private:
  TFramletRun& run_;
  bool mainVisible_ = false;
};
