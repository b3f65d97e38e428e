// Cursor files and themes as the Wayland face reads them from disk.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "platform/Environment.h"
#include "platform/wayland/XcursorTheme.h"
#include "wayland/cursor/XcursorFiles.h"
#include "support/MapEnvironment.h"

namespace {

std::optional<TXcursorImage> Read(const std::string& file, int size) {
  std::istringstream stream(file);
  return ReadXcursorImage(stream, size);
}

// Frames told apart by their hot spot's x: their place in the file.
std::vector<TXcursorFrame> FramesOfSizes(const std::vector<std::uint32_t>& sizes) {
  std::vector<TXcursorFrame> frames;
  for (std::uint32_t size : sizes)
    frames.push_back(TXcursorFrame{size, 2, 2, std::uint32_t(frames.size()), 0, {}});
  return frames;
}

TEST(XcursorFileTest, TheImageOfTheNearestNominalSizeIsRead) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> sizes;  // in the file's order
    std::string comment;
    int wanted;
    int nominal;
    int index;  // which of the file's images
  };
  const Case cases[] = {
      {"exact size", {24, 32, 48}, "", 32, 32, 1},
      {"nearest below", {24, 32, 48}, "", 26, 24, 0},
      {"nearest above", {24, 32, 48}, "", 44, 48, 2},
      {"of two as near, the larger", {24, 32}, "", 28, 32, 1},
      {"the larger also when it comes first", {32, 24}, "", 28, 32, 0},
      {"smaller than all", {24, 32, 48}, "", 1, 24, 0},
      {"larger than all", {24, 32, 48}, "", 200, 48, 2},
      {"an animation's first frame", {24, 24, 24}, "", 24, 24, 0},
      {"a comment chunk passed over", {24, 48}, "Copyright nobody", 48, 48, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TXcursorImage> image =
        Read(XcursorFile(FramesOfSizes(c.sizes), c.comment), c.wanted);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->NominalSize, c.nominal);
    EXPECT_EQ(image->XHot, c.index);
  }
}

TEST(XcursorFileTest, SizeHotSpotAndPixelsAreTheFilesOwn) {
  // 3 x 2, the words in rows top-down, so a transposition or flip shows.
  const TXcursorFrame frame{32, 3, 2, 2, 1, {1, 2, 3, 4, 5, 0xFF102030u}};
  const std::optional<TXcursorImage> image = Read(XcursorFile({frame}), 32);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 3);
  EXPECT_EQ(image->Height, 2);
  EXPECT_EQ(image->XHot, 2);
  EXPECT_EQ(image->YHot, 1);
  EXPECT_EQ(image->Pixels, frame.Pixels);
}

TEST(XcursorFileTest, DamagedFilesAreRefusedWithoutReadingPastThem) {
  // One 2 x 2 image: the table entry's position at 24, the chunk at 28
  // (length 28, type 32, size 36, width 44, height 48, xhot 52, pixels 64).
  const std::string intact = XcursorFile({TXcursorFrame{24, 2, 2, 1, 1, {}}});
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    bool reads;
  };
  const Case cases[] = {
      {"intact", [](std::string&) {}, true},
      {"empty", [](std::string& f) { f.clear(); }, false},
      {"not Xcur", [](std::string& f) { f[0] = 'x'; }, false},
      {"cut in the file header", [](std::string& f) { f.resize(12); }, false},
      {"file header longer than the file", [](std::string& f) { PutWord(f, 4, 0xFFFFFFF0u); },
       false},
      {"table of 4 billion entries", [](std::string& f) { PutWord(f, 12, 0xFFFFFFFFu); }, false},
      {"table longer than the file", [](std::string& f) { PutWord(f, 12, 1000); }, false},
      {"entry past the end", [](std::string& f) { PutWord(f, 24, 0xFFFFFF00u); }, false},
      {"entry to the file's last bytes", [](std::string& f) { PutWord(f, 24, f.size() - 8); },
       false},
      {"chunk of another type", [](std::string& f) { PutWord(f, 32, 0xfffe0001u); }, false},
      {"chunk of another size than its entry", [](std::string& f) { PutWord(f, 36, 99); }, false},
      {"chunk header shorter than an image's", [](std::string& f) { PutWord(f, 28, 8); }, false},
      {"chunk header past the end", [](std::string& f) { PutWord(f, 28, 0xFFFFFFFFu); }, false},
      {"no width", [](std::string& f) { PutWord(f, 44, 0); }, false},
      {"pixels cut short", [](std::string& f) { f.pop_back(); }, false},
      {"sides the format's most, 0x7fff",
       [](std::string& f) {
         PutWord(f, 44, 0x7fff);
         PutWord(f, 48, 0x7fff);
       },
       false},
      {"width beyond 1024 with all its pixels",
       [](std::string& f) {
         PutWord(f, 44, 1025);
         PutWord(f, 48, 1);
         f.resize(64 + 4 * 1025);
       },
       false},
      {"width 1024 with all its pixels",
       [](std::string& f) {
         PutWord(f, 44, 1024);
         PutWord(f, 48, 1);
         f.resize(64 + 4 * 1024);
       },
       true},
      {"hot spot beyond the right edge", [](std::string& f) { PutWord(f, 52, 3); }, false},
      {"hot spot on the right edge, as the format allows",
       [](std::string& f) { PutWord(f, 52, 2); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = intact;
    c.damage(file);
    EXPECT_EQ(Read(file, 24).has_value(), c.reads);
  }
}


TEST(XcursorSearchTest, TheEnvironmentSetsThemeSizeAndFolders) {
  using Path = std::vector<std::string>;
  const Path homeDefault = {"/h/.local/share/icons", "/h/.icons", "/usr/share/icons",
                            "/usr/share/pixmaps"};
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    int scale;
    std::string theme;
    int size;
    Path path;
  };
  const Case cases[] = {
      {"nothing set", {{"HOME", "/h"}}, 1, "default", 24, homeDefault},
      {"scale 2 doubles the size", {{"HOME", "/h"}}, 2, "default", 48, homeDefault},
      {"XCURSOR_THEME and XCURSOR_SIZE",
       {{"HOME", "/h"}, {"XCURSOR_THEME", "Mine"}, {"XCURSOR_SIZE", "32"}},
       2,
       "Mine",
       64,
       homeDefault},
      {"empty variables count as unset",
       {{"HOME", "/h"}, {"XCURSOR_THEME", ""}, {"XCURSOR_SIZE", ""}, {"XCURSOR_PATH", ""}},
       1,
       "default",
       24,
       homeDefault},
      {"a size that is no number",
       {{"HOME", "/h"}, {"XCURSOR_SIZE", "32px"}},
       1,
       "default",
       24,
       homeDefault},
      {"a size of 0", {{"HOME", "/h"}, {"XCURSOR_SIZE", "0"}}, 1, "default", 24, homeDefault},
      {"a size beyond any cursor",
       {{"HOME", "/h"}, {"XCURSOR_SIZE", "99999"}},
       1,
       "default",
       24,
       homeDefault},
      {"XCURSOR_PATH replaces the folders; ~ is HOME",
       {{"HOME", "/h"}, {"XCURSOR_PATH", "/a:~/b::/c:/a"}},
       1,
       "default",
       24,
       {"/a", "/h/b", "/c"}},
      {"~ without HOME is left out", {{"XCURSOR_PATH", "~/b:/c"}}, 1, "default", 24, {"/c"}},
      {"XDG_DATA_HOME",
       {{"HOME", "/h"}, {"XDG_DATA_HOME", "/d"}},
       1,
       "default",
       24,
       {"/d/icons", "/h/.icons", "/usr/share/icons", "/usr/share/pixmaps"}},
      {"a relative XDG_DATA_HOME is ignored",
       {{"HOME", "/h"}, {"XDG_DATA_HOME", "d"}},
       1,
       "default",
       24,
       homeDefault},
      {"XDG_DATA_DIRS before /usr/share/icons",
       {{"HOME", "/h"}, {"XDG_DATA_DIRS", "/x:rel:/usr/share"}},
       1,
       "default",
       24,
       {"/h/.local/share/icons", "/h/.icons", "/x/icons", "/usr/share/icons",
        "/usr/share/pixmaps"}},
      {"no HOME", {}, 1, "default", 24, {"/usr/share/icons", "/usr/share/pixmaps"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMapEnvironment environment(c.variables);
    const TXcursorSearch search = XcursorSearchFromEnvironment(environment, c.scale);
    EXPECT_EQ(search.Theme, c.theme);
    EXPECT_EQ(search.Size, c.size);
    EXPECT_EQ(search.Path, c.path);
  }
}

TEST(XcursorSearchTest, InheritsLineOfTheIconThemeSection) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string text;
    Names themes;
  };
  const Case cases[] = {
      {"comma list", "[Icon Theme]\nName=x\nInherits=a,b\n", {"a", "b"}},
      {"blanks and semicolons", "[Icon Theme]\r\n Inherits = a ; b \r\n", {"a", "b"}},
      {"before any section", "Inherits=a\n", {"a"}},
      {"another section's key", "[Icon Theme]\nName=x\n[X-Other]\nInherits=z\n", {}},
      {"the first line counts", "[Icon Theme]\nInherits=a\nInherits=b\n", {"a"}},
      {"a key that only begins so", "[Icon Theme]\nInheritsFrom=z\n", {}},
      {"names that are paths", "[Icon Theme]\nInherits=../up,ok,/abs,.,\n", {"ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InheritedThemes(c.text), c.themes);
  }
}

// A file of a theme folder, in search folder 0 or 1: an index.theme that
// inherits `inherits`, or a cursor whose hot spot's x is `mark`.
struct TThemeFile {
  int folder;
  std::string theme;
  std::string name;
  std::string inherits;
  int mark = 0;
};

std::string CursorMarked(int mark) {
  return XcursorFile({TXcursorFrame{24, 16, 16, std::uint32_t(mark), 0, {}}});
}

TEST(XcursorThemeTest, TheArrowOfTheThemeOrOfWhatItInherits) {
  struct Case {
    const char* name;
    std::vector<TThemeFile> files;
    std::string theme;
    std::optional<int> mark;
  };
  const Case cases[] = {
      {"the theme's own left_ptr", {{0, "mine", "left_ptr", "", 1}}, "mine", 1},
      {"default before arrow",
       {{0, "mine", "arrow", "", 3}, {0, "mine", "default", "", 2}},
       "mine",
       2},
      {"inherited",
       {{0, "mine", "index.theme", "base"}, {0, "base", "left_ptr", "", 4}},
       "mine",
       4},
      {"the theme's arrow before an inherited left_ptr",
       {{0, "mine", "arrow", "", 3},
        {0, "mine", "index.theme", "base"},
        {0, "base", "left_ptr", "", 4}},
       "mine",
       3},
      {"a missing inherited theme passed over",
       {{0, "mine", "index.theme", "gone;base"}, {0, "base", "left_ptr", "", 4}},
       "mine",
       4},
      {"the first folder's cursor",
       {{1, "mine", "left_ptr", "", 5}, {0, "mine", "left_ptr", "", 1}},
       "mine",
       1},
      {"the second folder searched too", {{1, "mine", "left_ptr", "", 5}}, "mine", 5},
      {"the first folder's index.theme",
       {{0, "mine", "index.theme", "a"},
        {1, "mine", "index.theme", "b"},
        {0, "a", "left_ptr", "", 6},
        {0, "b", "left_ptr", "", 7}},
       "mine",
       6},
      {"a missing theme falls back to default",
       {{0, "default", "index.theme", "base"}, {0, "base", "left_ptr", "", 4}},
       "gone",
       4},
      {"an Inherits cycle ends and the rest is searched",
       {{0, "mine", "index.theme", "a"},
        {0, "a", "index.theme", "mine,c"},
        {0, "c", "left_ptr", "", 8}},
       "mine",
       8},
      {"an Inherits cycle without an arrow finds none",
       {{0, "mine", "index.theme", "a"},
        {0, "a", "index.theme", "default"},
        {0, "default", "index.theme", "mine"}},
       "mine",
       std::nullopt},
      {"no theme", {}, "default", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchFolder scratch;
    ASSERT_FALSE(scratch.Root().empty());
    const std::string folders[2] = {"one", "two"};
    for (const TThemeFile& f : c.files) {
      const std::filesystem::path theme = std::filesystem::path(folders[f.folder]) / f.theme;
      if (f.name == "index.theme")
        scratch.Write(theme / f.name, "[Icon Theme]\nInherits=" + f.inherits + "\n");
      else
        scratch.Write(theme / "cursors" / f.name, CursorMarked(f.mark));
    }
    const TXcursorSearch search{c.theme, 24, {scratch.Root() / "one", scratch.Root() / "two"}};
    const std::optional<TXcursorImage> image = LoadThemeArrow(search);
    ASSERT_EQ(image.has_value(), c.mark.has_value());
    if (image) {
      EXPECT_EQ(image->XHot, *c.mark);
    }
  }
}

TEST(XcursorThemeTest, CursorsThatDoNotReadArePassedOver) {
  TScratchFolder scratch;
  ASSERT_FALSE(scratch.Root().empty());
  const std::filesystem::path cursors = scratch.Root() / "mine" / "cursors";
  std::filesystem::create_directories(cursors);
  // left_ptr a link to itself, default cut short, arrow sound.
  std::filesystem::create_symlink("left_ptr", cursors / "left_ptr");
  std::string cut = CursorMarked(1);
  cut.resize(cut.size() - 4);
  scratch.Write("mine/cursors/default", cut);
  scratch.Write("mine/cursors/arrow", CursorMarked(2));
  // A theme whose cursors are folders, searched first.
  std::filesystem::create_directories(scratch.Root() / "first" / "cursors" / "left_ptr");
  scratch.Write("first/index.theme", "[Icon Theme]\nInherits=mine\n");

  const std::optional<TXcursorImage> image = LoadThemeArrow({"first", 24, {scratch.Root()}});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->XHot, 2);
}

}  // namespace
