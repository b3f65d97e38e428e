#pragma once
// A whole program on a fresh simulated desktop: two monitors, the secondary
// one left of the primary (the virtual desktop starts at a negative x), a
// patterned desktop, a settings file, and the start-up sequence up to the
// message loop, so a test can drive the windows and look at what they did.

#include <map>
#include <memory>
#include <string>

#include "app/FramletRun.h"
#include "app/StartUp.h"
#include "gfx/Canvas.h"
#include "magnifier/UnitMagnifier.h"
#include "platform/sim/SimDesktop.h"
#include "surface/FramletWindows.h"
#include "surface/UnitMain.h"
#include "ui/Application.h"

namespace rig {

constexpr const char* IniPath = "C:\\Program Files\\Framlet\\Framlet.ini";
constexpr const char* PictureFolder = "C:\\Grabs\\";
// Secondary monitor 640 x 480 left of the 800 x 600 primary.
constexpr TRect Secondary = {-640, 0, 0, 480};
constexpr TRect Primary = {0, 0, 800, 600};

// The settings of an ordinary run: every target, no sound, no cursor, the
// program goes on after a grab, and the magnifier on the primary monitor.
using TSection = std::map<std::string, std::string>;
inline TSection DefaultGeneral() {
  return {{"FirstRun", "0"},        {"SoundOn", "0"},
          {"ShowCursor", "0"},      {"TerminateAfterCopy", "0"},
          {"SaveBmpFile", "1"},     {"SaveGifFile", "1"},
          {"SaveJpgFile", "1"},     {"SavePngFile", "1"},
          {"CopyToClipboard", "1"}, {"PictureFilePath", PictureFolder},
          {"Language", "0"},        {"DelayTime", "0"}};
}
inline TSection DefaultMagnifier() {
  return {{"Visible", "1"},
          {"Left", "500"},
          {"Top", "300"},
          {"Magnification", "5"},
          {"ShowCrossHair", "1"}};
}
inline std::string SectionText(const std::string& name, const TSection& section) {
  std::string text = "[" + name + "]\r\n";
  for (const auto& [key, value] : section) text += key + "=" + value + "\r\n";
  return text;
}

// A colour per 16 x 16 cell of the virtual desktop, all different nearby.
inline TColor DesktopColour(int x, int y) {
  const int cx = (x + 1024) / 16, cy = y / 16;
  return RGB(std::uint8_t(cx * 37), std::uint8_t(cy * 53 + cx * 7), std::uint8_t(200 - cy * 11));
}

class TFramletRig {
 public:
  explicit TFramletRig(int depth = 32) {
    Desktop.Screen.SetMonitors({Primary, Secondary});
    Desktop.Screen.SetDisplayDepth(depth);
    for (int y = 0; y < 600; y += 16)
      for (int x = -640; x < 800; x += 16)
        Desktop.Screen.FillDesktop(Rect(x, y, x + 16, y + 16), DesktopColour(x, y));
    Desktop.Mouse.SetPosition({-300, 200});
    Desktop.Registry.SetString(TRegistryRoot::LocalMachine, "\\SOFTWARE\\Classes\\.chm", "",
                               "chm.file");
    Desktop.Registry.SetString(TRegistryRoot::LocalMachine,
                               "\\SOFTWARE\\Classes\\chm.file\\shell\\open\\command", "",
                               "hh.exe %1");
    General = DefaultGeneral();
    MagnifierSection = DefaultMagnifier();
  }
  ~TFramletRig() { Stop(); }

  // Writes the settings file, then runs the start-up sequence up to the
  // message loop.
  void Start() {
    WriteSettings();
    Run = std::make_unique<TFramletRun>(Desktop.Platform());
    Windows = std::make_unique<TFramletWindows>(*Run);
    TApplication& application = Run->Application;
    Run->InitialiseMainModule();
    Run->RunLocaleCheck();
    application.SetCursor(TCursor::crDefault);
    application.ProcessMessages();
    application.SetTitle(ApplicationTitle);
    Windows->CreateMainForm();
    Windows->CreateMagnifierForm();
    Windows->HideForms();
    application.ProcessMessages();
    Windows->RunDelayCountdown();
    FreezeAndShow(*Run, *Windows);
    Windows->MoveMagnifierToKeptTop();
    if (!Windows->MainFormVisible()) Windows->ShowMainForm();
  }
  // The whole program, message loop included, with the queued script.
  void RunProgram() {
    WriteSettings();
    Run = std::make_unique<TFramletRun>(Desktop.Platform());
    Windows = std::make_unique<TFramletWindows>(*Run);
    RunFramlet(*Run, *Windows);
  }
  // Destroys the windows as the end of the program does.
  void Stop() {
    if (Windows && Windows->FormMain()) Windows->DestroyForms();
  }

  void WriteSettings() {
    Desktop.Files.WriteFile(
        IniPath, SectionText("General", General) + SectionText("Magnifier", MagnifierSection));
  }
  std::string SettingsText() const { return Desktop.Files.ReadFile(IniPath); }

  TFormMain& Main() const { return *Windows->FormMain(); }
  TFormMagnifier& Magnifier() const { return *Windows->FormMagnifier(); }
  TAppSettings& Settings() const { return Run->AppSettings; }
  TSimWindowSystem& Input() { return Desktop.Windows; }

  // Screen point of image pixel (x, y) of the frozen desktop.
  static TPoint Screen(int x, int y) { return {x + Secondary.Left, y}; }
  // A left-button drag in screen coordinates with a few moves on the way.
  void Drag(TPoint from, TPoint to, TShiftState modifiers = {}) {
    Input().MouseDown(TMouseButton::mbLeft, from, modifiers);
    if (!(from == to)) {
      Input().MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2}, modifiers);
      Input().MouseMove(to, modifiers);
    }
    Input().MouseUp(TMouseButton::mbLeft, to, modifiers);
  }
  void RightClick(TPoint at) { Input().Click(TMouseButton::mbRight, at); }

  // The colour a pixel of this display holds for `colour`.
  static TColor AsDisplayHoldsIt(TColor colour) {
    TBitmap pixel(1, 1);
    pixel.SetPixel(0, 0, colour);
    return pixel.Pixel(0, 0);
  }

  TSimDesktop Desktop;
  TSection General;
  TSection MagnifierSection;
  std::unique_ptr<TFramletRun> Run;
  std::unique_ptr<TFramletWindows> Windows;
};

}  // namespace rig
