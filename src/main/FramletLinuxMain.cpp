// Entry point of framlet: the program on Linux, on the X11 face or the
// Wayland face, whichever the session offers (LinuxFace.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "FramletVersion.h"
#include "LinuxFace.h"

#include "app/FramletRun.h"
#include "app/LocaleRefusal.h"
#include "app/StartUp.h"
#include "lang/LanguageTexts.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandPlatform.h"
#include "platform/x11/X11Platform.h"
#include "platform/x11/XcbConnection.h"
#include "surface/FramletWindows.h"

namespace {

constexpr const char* kUsage =
    "Usage: framlet [--x11 | --wayland] [--help | --version]\n"
    "Freezes the whole desktop; drag a rectangle over it to copy that region to\n"
    "the clipboard and to picture files. The right mouse button opens the menu\n"
    "of options, Esc ends the program.\n"
    "It runs on Wayland where a compositor answers at WAYLAND_DISPLAY, else on\n"
    "X11; --x11 or --wayland (or QT_QPA_PLATFORM=xcb or wayland) chooses.\n"
    "See framlet(1).\n";

struct TCommandLine {
  std::optional<TLinuxFace> Face;
  int ExitStatus = -1;  // >= 0: answered, exit with it
};

// The program takes no arguments but the face; what a command line usually
// asks of a program is answered without touching the desktop.
TCommandLine ReadCommandLine(int argc, char** argv) {
  TCommandLine line;
  for (int index = 1; index < argc; ++index) {
    const char* word = argv[index];
    if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
      std::fputs(kUsage, stdout);
      line.ExitStatus = 0;
      return line;
    }
    if (std::strcmp(word, "--version") == 0) {
      std::printf("framlet %s\n", FRAMLET_VERSION_TEXT);
      line.ExitStatus = 0;
      return line;
    }
    const std::optional<TLinuxFace> face =
        std::strcmp(word, "--x11") == 0       ? std::optional(TLinuxFace::X11)
        : std::strcmp(word, "--wayland") == 0 ? std::optional(TLinuxFace::Wayland)
                                              : std::nullopt;
    if (!face || (line.Face && *line.Face != *face)) {
      std::fprintf(stderr, "framlet: %s \"%s\"\n%s",
                   face ? "conflicting argument" : "unknown argument", word, kUsage);
      line.ExitStatus = 2;
      return line;
    }
    line.Face = face;
  }
  return line;
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

// German where the user's locale is (any German-speaking region), else
// English: the settings, which name the program's language, are not read
// yet when the capture is refused.
UiLanguage LocaleLanguage(ILocale& locale) {
  const std::optional<std::uint16_t> id = ParseLocaleLanguageId(locale.UserDefaultLanguageText());
  constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
  constexpr std::uint16_t kGerman = 0x07;
  return id && (*id & kPrimaryLanguageMask) == kGerman ? LanguageGerman : LanguageEnglish;
}

template <typename TFacePlatform>
int RunOn(TFacePlatform& platform) {
  TFramletRun run(platform.Platform());
  TFramletWindows windows(run);
  RunFramlet(run, windows);
  return 0;
}

int RunX11(const char* programName) {
  // Without an X11 display nothing can be frozen: say so and do nothing else.
  if (!TXcbConnection::DisplayAvailable()) {
    if (const std::optional<std::string> display = Variable("DISPLAY")) {
      std::fprintf(stderr, "framlet: cannot open the X11 display \"%s\".\n", display->c_str());
    } else {
      std::fprintf(stderr,
                   "framlet: no X11 display (DISPLAY is not set) and no Wayland compositor "
                   "(WAYLAND_DISPLAY). Framlet needs an X11 or a Wayland session.\n");
    }
    return 1;
  }
  TX11Platform platform(programName);
  // Never a picture of wrong colours: a display whose pixels cannot be read
  // is refused before anything is frozen.
  if (const std::string problem = platform.CaptureProblem(); !problem.empty()) {
    std::fprintf(stderr, "framlet: %s.\n", problem.c_str());
    platform.ShowRefusal(problem);
    return 1;
  }
  return RunOn(platform);
}

int RunWayland(const char* programName) {
  if (!TWaylandConnection::DisplayAnswers()) {
    const std::string display = Variable("WAYLAND_DISPLAY").value_or("wayland-0");
    std::fprintf(stderr, "framlet: no Wayland compositor answers at \"%s\".\n", display.c_str());
    return 1;
  }
  TWaylandPlatform platform(programName);
  // Never a picture the compositor did not give: without a capture the
  // program says what is missing, in the user's language, and writes nothing.
  if (const std::string problem = platform.CaptureProblem(); !problem.empty()) {
    const UiLanguage language = LocaleLanguage(platform.Platform().Locale);
    const std::string text = platform.CaptureDeclined()
                                 ? std::string(ScreenshotDeclinedText[language])
                                 : std::string(CaptureFailedText[language]) + " " + problem + ".";
    std::fprintf(stderr, "framlet: %s\n", text.c_str());
    platform.ShowRefusal(text);
    platform.EndProcess(1);
  }
  const int status = RunOn(platform);
  platform.FinishClipboard();
  platform.EndProcess(status);
}

}  // namespace

int main(int argc, char** argv) {
  const TCommandLine line = ReadCommandLine(argc, argv);
  if (line.ExitStatus >= 0) return line.ExitStatus;
  const TFaceRequest request{line.Face, Variable("QT_QPA_PLATFORM"),
                             Variable("WAYLAND_DISPLAY").has_value()};
  const TLinuxFace face = ChooseLinuxFace(request, [] { return TWaylandConnection::DisplayAnswers(); });
  try {
    return face == TLinuxFace::Wayland ? RunWayland(argv[0]) : RunX11(argv[0]);
  } catch (const std::exception& error) {
    // Only what escapes every handler arrives here.
    std::fprintf(stderr, "framlet: %s\n", error.what());
    return 1;
  }
}
