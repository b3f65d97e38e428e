#include "BenchProgram.h"

#include "FixtureImage.h"
#include "app/StartUp.h"
#include "magnifier/UnitMagnifier.h"
#include "surface/UnitMain.h"
#include "ui/Application.h"

TBenchProgram::TBenchProgram(const std::string& fixture) {
  const TBitmap picture = LoadFixtureDesktop(fixture);
  desktop_.Screen.SetMonitors({Rect(0, 0, picture.Width(), picture.Height())});
  desktop_.Screen.DrawOnDesktop(picture, 0, 0);
  desktop_.Mouse.SetPosition({picture.Width() / 2, picture.Height() / 2});
  desktop_.Files.WriteFile(
      "C:\\Program Files\\Framlet\\Framlet.ini",
      "[General]\r\nFirstRun=0\r\nSoundOn=0\r\nShowCursor=0\r\nTerminateAfterCopy=0\r\n"
      "SaveBmpFile=1\r\nSaveGifFile=1\r\nSaveJpgFile=1\r\nSavePngFile=1\r\nCopyToClipboard=1\r\n"
      "PictureFilePath=C:\\Grabs\\\r\n[Magnifier]\r\nVisible=1\r\nLeft=0\r\nTop=0\r\n");
  run_ = std::make_unique<TFramletRun>(desktop_.Platform());
  windows_ = std::make_unique<TFramletWindows>(*run_);
  run_->InitialiseMainModule();
  windows_->CreateMainForm();
  windows_->CreateMagnifierForm();
  windows_->HideForms();
  FreezeAndShow(*run_, *windows_);
  windows_->MoveMagnifierToKeptTop();
}

TBenchProgram::~TBenchProgram() { windows_->DestroyForms(); }

TFormMain& TBenchProgram::Main() const { return *windows_->FormMain(); }
TFormMagnifier& TBenchProgram::Magnifier() const { return *windows_->FormMagnifier(); }

void TBenchProgram::ClearPictures() {
  for (const TFoundFile& file : desktop_.Files.FindFiles(std::string(PictureFolder) + "*.*"))
    desktop_.Files.RemoveFile(PictureFolder + file.Name);
}
