// The include check on a small table and tree: each case is one kind of
// arrow the layers allow or forbid.

#include <gtest/gtest.h>

#include <stdexcept>

#include "LayerRules.h"

namespace {

constexpr const char* Readme = R"(Some text before the table.

```layers
headers win32 = windows.h shlobj.h
headers qt    = Q* Qt*/*
headers xcb   = xcb/* X11/*
gfx            | -
platform       | gfx
platform/sim   | platform gfx
platform/win32 | platform gfx | win32
platform/linux | platform gfx | qt xcb   # services/ belongs here too
codecs/gif     | gfx
codecs/png     | gfx
ui             | platform gfx
surface        | ui codecs/* platform gfx
main           | *
```

ui | surface   (after the block: not a row)
)";

const std::set<std::string> Files = {
    "gfx/Bitmap.h",          "platform/Screen.h",          "platform/sim/SimDesktop.h",
    "platform/win32/Win32.h", "platform/x11/X11Platform.h", "platform/linux/services/Shm.h",
    "codecs/gif/GifImage.h", "codecs/png/PngImage.h",      "ui/Forms.h",
    "surface/UnitMain.h",    "main/FramletMain.cpp",
};

TEST(LayerRules, EachArrowIsAllowedOrForbiddenByItsRow) {
  const TLayerTable table = TLayerTable::FromReadme(Readme);
  struct Case {
    const char* name;
    const char* path;
    const char* text;
    const char* problem;  // a part of the one expected problem; empty: none
  };
  const Case cases[] = {
      {"a layer includes one below", "ui/Forms.cpp", "#include \"gfx/Bitmap.h\"", ""},
      {"an include pointing up", "ui/Forms.cpp", "#include \"surface/UnitMain.h\"",
       "src/ui may not include \"surface/UnitMain.h\""},
      {"a path climbing up", "ui/Forms.cpp", "#include \"../surface/UnitMain.h\"",
       "may not include"},
      {"indented, with blanks after the hash", "ui/Forms.cpp",
       "  #  include \"surface/UnitMain.h\"", "may not include"},
      {"one codec using another", "codecs/gif/GifImage.cpp", "#include \"codecs/png/PngImage.h\"",
       "src/codecs/gif may not include"},
      {"a subtree entry allows every codec", "surface/RegionDelivery.cpp",
       "#include \"codecs/png/PngImage.h\"\n#include \"codecs/gif/GifImage.h\"", ""},
      {"a library picking a backend", "surface/UnitMain.cpp",
       "#include \"platform/sim/SimDesktop.h\"", "(src/platform/sim)"},
      {"one backend using another", "platform/sim/SimDesktop.cpp",
       "#include \"platform/win32/Win32.h\"", "src/platform/sim may not include"},
      {"a backend using the interfaces", "platform/win32/Win32Screen.cpp",
       "#include \"platform/Screen.h\"\n#include \"gfx/Bitmap.h\"", ""},
      {"the entry point picks a backend", "main/FramletMain.cpp",
       "#include \"platform/win32/Win32.h\"\n#include \"surface/UnitMain.h\"", ""},
      {"a subfolder follows its parent's row", "platform/linux/services/Shm.cpp",
       "#include \"platform/x11/X11Platform.h\"\n#include <xcb/shm.h>\n#include <QWidget>", ""},
      {"a file beside its includer", "platform/linux/services/Capture.cpp", "#include \"Shm.h\"",
       ""},
      {"a generated header named without a folder", "main/FramletMain.cpp",
       "#include \"FramletVersion.h\"", ""},
      {"an include of no file", "ui/Forms.cpp", "#include \"ui/Missing.h\"",
       "\"ui/Missing.h\" is no file under src/"},
      {"windows.h outside the Win32 backend", "gfx/Stream.cpp", "#include <windows.h>",
       "<windows.h> is a win32 header; src/gfx may not include it"},
      {"windows.h in the entry point", "main/FramletMain.cpp", "#include <shlobj.h>",
       "win32 header"},
      {"Qt in the Win32 backend", "platform/win32/Win32Screen.cpp", "#include <QtGui/QImage>",
       "qt header"},
      {"X11 outside the Linux backend", "ui/Forms.cpp", "#include <X11/Xlib.h>", "xcb header"},
      {"the standard library anywhere", "gfx/Bitmap.cpp",
       "#include <queue>\n#include <cstdio>\n#include <sys/mman.h>", ""},
      {"a folder without a row", "extra/Tool.cpp", "#include <string>",
       "no row of the layer table holds src/extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = CheckIncludes(table, c.path, c.text, Files);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
      EXPECT_EQ(problems[0].rfind(c.path, 0), 0u) << "names the file first: " << problems[0];
    }
  }
}

TEST(LayerRules, ProblemsNameTheirLine) {
  const TLayerTable table = TLayerTable::FromReadme(Readme);
  const std::vector<std::string> problems = CheckIncludes(
      table, "gfx/Bitmap.cpp", "// first\n#include <cstdio>\n#include \"ui/Forms.h\"\n", Files);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("gfx/Bitmap.cpp:3: ", 0), 0u) << problems[0];
}

TEST(LayerRules, MalformedTablesAreRefused) {
  struct Case {
    const char* name;
    const char* readme;
  };
  const Case cases[] = {
      {"no block", "gfx | -\n"},
      {"a row without layers", "```layers\ngfx\n```\n"},
      {"two folders in one row", "```layers\ngfx ui | -\n```\n"},
      {"an undeclared family", "```layers\nplatform/win32 | gfx | win32\n```\n"},
      {"a family without patterns' equals sign", "```layers\nheaders win32 windows.h\n```\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(TLayerTable::FromReadme(c.readme), std::runtime_error);
  }
}

}  // namespace
