#include "surface/FramletWindows.h"

#include "app/FramletRun.h"
#include "magnifier/UnitMagnifier.h"
#include "surface/UnitMain.h"
#include "ui/Application.h"

void TFramletWindows::CreateMainForm() { main_ = &run_.Application.CreateForm<TFormMain>(run_); }

void TFramletWindows::CreateMagnifierForm() {
  magnifier_ = &run_.Application.CreateForm<TFormMagnifier>(run_, *main_);
  // It floats above the frozen desktop, also after a click on it: a window
  // manager raises the window clicked, and SetWindowPos of another window
  // does not undo that.
  magnifier_->SetOwnerForm(main_);
  main_->SetMagnifier(magnifier_);
}

void TFramletWindows::HideForms() {
  main_->Hide();
  magnifier_->Hide();
}

void TFramletWindows::RunDelayCountdown() { main_->RunDelayCountdown(); }
void TFramletWindows::TakeDesktopSnapshot() { main_->TakeDesktopSnapshot(); }
void TFramletWindows::PrepareCursorOverlay() { main_->PrepareCursorOverlay(); }
void TFramletWindows::DrawCursorOverlay() { main_->DrawCursorOverlay(); }
void TFramletWindows::SetMainFormStyle(TFormStyle style) { main_->SetFormStyle(style); }
void TFramletWindows::ShowMainForm() { main_->Show(); }
bool TFramletWindows::MainFormVisible() const { return main_->Visible(); }
void TFramletWindows::SetMagnifierFormStyle(TFormStyle style) { magnifier_->SetFormStyle(style); }
void TFramletWindows::SetMagnifierVisible(bool visible) {
  magnifier_->SetVisible(visible);
  // Showing FormMain activates the program, which may have shown the
  // magnifier already, below FormMain: it floats above the frozen desktop.
  if (visible) magnifier_->BringToFront();
}
void TFramletWindows::PlaySnapshotSound() { main_->PlaySnapshotSound(); }
void TFramletWindows::MoveMagnifierToKeptTop() { magnifier_->SetTop(magnifier_->KeptTop); }

void TFramletWindows::DestroyForms() {
  // The last made first: the magnifier (it writes [Magnifier]), then the
  // main window (it writes [General]).
  run_.Application.DestroyForms();
  magnifier_ = nullptr;
  main_ = nullptr;
}
