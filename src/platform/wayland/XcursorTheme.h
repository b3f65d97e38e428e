#pragma once
// Cursor themes on disk as the desktop's cursor library finds them: the
// Xcursor file format, the folders themes live in and the themes a theme
// inherits. Wayland gives a client no cursor picture, so the Wayland face
// reads the theme's arrow itself.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

class IEnvironment;

// One image of an Xcursor file: premultiplied ARGB words, rows top-down.
struct TXcursorImage {
  int NominalSize = 0;
  int Width = 0;
  int Height = 0;
  int XHot = 0;
  int YHot = 0;
  std::vector<std::uint32_t> Pixels;
};

// The longest side read (the format allows 0x7fff, which no cursor needs):
// it bounds what a damaged or hostile file can make us allocate.
constexpr int XcursorMaxSide = 1024;

// The image of an Xcursor file whose nominal size is nearest `size` (of two
// as near, the larger; of several of that size, the first: an animation's
// first frame). Nothing when `file` is no Xcursor file, or that image is cut
// off, empty, longer than XcursorMaxSide on a side or has its hot spot
// outside it. Reads only the header, the table of contents and that image.
std::optional<TXcursorImage> ReadXcursorImage(std::istream& file, int size);

// Where to look and for what.
struct TXcursorSearch {
  std::string Theme = "default";
  int Size = 24;                  // the nominal size wanted, in device pixels
  std::vector<std::string> Path;  // folders that hold theme folders, searched in order
};

// The search the environment asks for on outputs of `scale` device pixels
// per logical pixel:
// - the theme of XCURSOR_THEME, else "default";
// - XCURSOR_SIZE (else 24) times `scale`;
// - the folders of XCURSOR_PATH (separated by ':', a leading "~" is $HOME),
//   else the cursor library's documented default ~/.local/share/icons,
//   ~/.icons, /usr/share/icons, /usr/share/pixmaps, where ~/.local/share is
//   $XDG_DATA_HOME when that is set, and the icons folders of
//   $XDG_DATA_DIRS come before /usr/share/icons.
TXcursorSearch XcursorSearchFromEnvironment(IEnvironment& environment, int scale);

// The themes an index.theme names in its Inherits= line, in order (names
// separated by ',' or ';'; names that are no folder name are left out).
std::vector<std::string> InheritedThemes(const std::string& indexTheme);

// The theme's arrow: its cursor "left_ptr", else "default", else "arrow",
// looked for in each folder of the path, first in the theme, then in the
// themes it inherits (depth first, each theme once, at most
// MaxInheritDepth deep), then in "default" and what it inherits. A file
// that does not read is passed over for the next one. Nothing when no
// theme has one.
std::optional<TXcursorImage> LoadThemeArrow(const TXcursorSearch& search);
constexpr int MaxInheritDepth = 16;

// A classic black arrow with a white inside, 12 x 19 pixels times `scale`,
// its hot spot at the tip: drawn when no theme is installed.
TXcursorImage BuiltInArrow(int scale);
