#pragma once
// A whole program on a simulated desktop showing a fixture picture, started
// up to its message loop, for timing the windows' handlers.

#include <memory>
#include <string>

#include "app/FramletRun.h"
#include "gfx/Bitmap.h"
#include "platform/sim/SimDesktop.h"
#include "surface/FramletWindows.h"

// A drag's mouse events: the left button held.
inline constexpr TShiftState LeftHeld{TShiftStateFlag::ssLeft};

class TBenchProgram {
 public:
  explicit TBenchProgram(const std::string& fixture);
  ~TBenchProgram();

  TFormMain& Main() const;
  TFormMagnifier& Magnifier() const;
  TSimDesktop& Desktop() { return desktop_; }
  TAppSettings& Settings() { return run_->AppSettings; }
  // Removes the picture files written so far.
  void ClearPictures();

  static constexpr const char* PictureFolder = "C:\\Grabs\\";

 private:
  TSimDesktop desktop_;
  std::unique_ptr<TFramletRun> run_;
  std::unique_ptr<TFramletWindows> windows_;
};
