#include "platform/wayland/XcursorTheme.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/Environment.h"

namespace {

// The file header: "Xcur", its length, the version, the number of entries.
constexpr std::uint32_t XcursorMagic = 0x72756358;  // "Xcur" read little-endian
constexpr std::uint64_t FileHeaderLength = 16;
constexpr std::uint64_t TocEntryLength = 12;
// More entries than this is no cursor file (a theme's largest hold a few
// hundred animation frames).
constexpr std::uint32_t MaxTocEntries = 0x10000;
constexpr std::uint32_t ImageChunkType = 0xfffd0002;
// Chunk header (length, type, subtype, version) and the image's width,
// height, xhot, yhot and delay.
constexpr std::uint64_t ImageHeaderLength = 36;
// index.theme files are a few hundred bytes; a larger one is read this far.
constexpr std::size_t MaxIndexThemeBytes = 64 * 1024;
constexpr int MaxThemes = 64;

const std::array<const char*, 3> ArrowNames = {"left_ptr", "default", "arrow"};

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
         std::uint32_t(bytes[3]) << 24;
}

// N little-endian words at `position`; false when the file ends before them.
template <std::size_t N>
bool ReadWords(std::istream& file, std::uint64_t position, std::array<std::uint32_t, N>& words) {
  std::array<std::uint8_t, 4 * N> bytes{};
  file.clear();
  file.seekg(std::streamoff(position));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
    return false;
  for (std::size_t i = 0; i < N; ++i) words[i] = LittleEndian32(bytes.data() + 4 * i);
  return true;
}

struct TTocImage {
  std::uint32_t NominalSize = 0;
  std::uint64_t Position = 0;
};

std::uint64_t Distance(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

// The first image entry of the nominal size nearest `size`.
std::optional<TTocImage> NearestImage(std::istream& file, std::uint64_t tocStart,
                                      std::uint32_t entries, std::uint32_t size) {
  std::optional<TTocImage> best;
  for (std::uint32_t i = 0; i < entries; ++i) {
    std::array<std::uint32_t, 3> entry{};  // type, subtype, position
    if (!ReadWords(file, tocStart + i * TocEntryLength, entry)) return std::nullopt;
    if (entry[0] != ImageChunkType) continue;
    const std::uint32_t nominal = entry[1];
    const bool nearer = !best || Distance(nominal, size) < Distance(best->NominalSize, size) ||
                        (Distance(nominal, size) == Distance(best->NominalSize, size) &&
                         nominal > best->NominalSize);
    if (nearer) best = TTocImage{nominal, entry[2]};
  }
  return best;
}

std::optional<TXcursorImage> ReadImageChunk(std::istream& file, std::uint64_t fileLength,
                                            const TTocImage& entry) {
  // length, type, subtype, version, width, height, xhot, yhot, delay
  std::array<std::uint32_t, 9> header{};
  if (entry.Position + ImageHeaderLength > fileLength) return std::nullopt;
  if (!ReadWords(file, entry.Position, header)) return std::nullopt;
  const std::uint64_t headerLength = header[0];
  const std::uint32_t width = header[4], height = header[5];
  const std::uint32_t xHot = header[6], yHot = header[7];
  if (headerLength < ImageHeaderLength || header[1] != ImageChunkType ||
      header[2] != entry.NominalSize)
    return std::nullopt;
  if (width == 0 || height == 0 || width > XcursorMaxSide || height > XcursorMaxSide)
    return std::nullopt;
  // The format allows the hot spot on the far edge, not beyond it.
  if (xHot > width || yHot > height) return std::nullopt;
  const std::uint64_t pixelBytes = std::uint64_t(width) * height * 4;
  const std::uint64_t pixelStart = entry.Position + headerLength;
  if (pixelStart > fileLength || pixelBytes > fileLength - pixelStart) return std::nullopt;

  std::vector<std::uint8_t> bytes(pixelBytes);
  file.clear();
  file.seekg(std::streamoff(pixelStart));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
    return std::nullopt;
  TXcursorImage image;
  image.NominalSize = int(std::min<std::uint32_t>(entry.NominalSize, 0x7fffffff));
  image.Width = int(width);
  image.Height = int(height);
  image.XHot = int(xHot);
  image.YHot = int(yHot);
  image.Pixels.resize(std::size_t(width) * height);
  for (std::size_t i = 0; i < image.Pixels.size(); ++i)
    image.Pixels[i] = LittleEndian32(bytes.data() + 4 * i);
  return image;
}

bool IsThemeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::string> Variable(IEnvironment& environment, const char* name) {
  std::optional<std::string> value = environment.GetVariable(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// A decimal number from 1 to XcursorMaxSide, else nothing.
std::optional<int> CursorSize(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > XcursorMaxSide) return std::nullopt;
  return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

void AddFolder(std::vector<std::string>& path, const std::string& folder) {
  for (const std::string& known : path)
    if (known == folder) return;
  path.push_back(folder);
}

std::vector<std::string> DefaultPath(IEnvironment& environment) {
  std::vector<std::string> path;
  const std::optional<std::string> home = Variable(environment, "HOME");
  // The XDG base directory rules ignore relative paths in these variables.
  const std::optional<std::string> dataHome = Variable(environment, "XDG_DATA_HOME");
  if (dataHome && dataHome->front() == '/')
    AddFolder(path, *dataHome + "/icons");
  else if (home)
    AddFolder(path, *home + "/.local/share/icons");
  if (home) AddFolder(path, *home + "/.icons");
  if (const std::optional<std::string> dataDirs = Variable(environment, "XDG_DATA_DIRS"))
    for (const std::string& folder : Split(*dataDirs, ':'))
      if (folder.front() == '/') AddFolder(path, folder + "/icons");
  AddFolder(path, "/usr/share/icons");
  AddFolder(path, "/usr/share/pixmaps");
  return path;
}

std::vector<std::string> PathFromVariable(const std::string& value,
                                          const std::optional<std::string>& home) {
  std::vector<std::string> path;
  for (const std::string& folder : Split(value, ':')) {
    if (folder == "~" || folder.starts_with("~/")) {
      if (home) AddFolder(path, *home + folder.substr(1));
    } else {
      AddFolder(path, folder);
    }
  }
  return path;
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  // Follows links; a link loop or a missing target is no file.
  return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> ReadIndexTheme(const std::filesystem::path& path) {
  if (!IsFile(path)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text(MaxIndexThemeBytes, '\0');
  file.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(file.gcount()));
  return text;
}

// The themes inherited by `theme`, from the first index.theme of it along the path.
std::vector<std::string> InheritsAlongPath(const TXcursorSearch& search, const std::string& theme) {
  for (const std::string& folder : search.Path)
    if (const std::optional<std::string> text =
            ReadIndexTheme(std::filesystem::path(folder) / theme / "index.theme"))
      return InheritedThemes(*text);
  return {};
}

// `theme` and what it inherits, depth first, each theme once.
void AddThemeChain(const TXcursorSearch& search, const std::string& theme, int depth,
                   std::vector<std::string>& chain, std::set<std::string>& seen) {
  if (depth > MaxInheritDepth || int(chain.size()) >= MaxThemes) return;
  if (!IsThemeName(theme) || !seen.insert(theme).second) return;
  chain.push_back(theme);
  for (const std::string& inherited : InheritsAlongPath(search, theme))
    AddThemeChain(search, inherited, depth + 1, chain, seen);
}

std::optional<TXcursorImage> ReadCursorFile(const std::filesystem::path& path, int size) {
  if (!IsFile(path)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return ReadXcursorImage(file, size);
}

// The arrow pattern: '#' black, '+' white, '.' transparent.
constexpr std::array<const char*, 19> ArrowRows = {
    "+...........", "++..........", "+#+.........", "+##+........", "+###+.......",
    "+####+......", "+#####+.....", "+######+....", "+#######+...", "+########+..",
    "+#########+.", "+######+++++", "+###+##+....", "+##++##+....", "+#+..+##+...",
    "++...+##+...", "+.....+##+..", "......+##+..", ".......++...",
};

}  // namespace

std::optional<TXcursorImage> ReadXcursorImage(std::istream& file, int size) {
  file.clear();
  file.seekg(0, std::ios::end);
  const std::streamoff end = file.tellg();
  if (end < 0) return std::nullopt;
  const std::uint64_t fileLength = std::uint64_t(end);

  std::array<std::uint32_t, 4> header{};  // magic, header length, version, entries
  if (fileLength < FileHeaderLength || !ReadWords(file, 0, header)) return std::nullopt;
  const std::uint64_t tocStart = header[1];
  const std::uint32_t entries = header[3];
  if (header[0] != XcursorMagic || tocStart < FileHeaderLength || entries > MaxTocEntries)
    return std::nullopt;
  if (tocStart > fileLength || entries * TocEntryLength > fileLength - tocStart)
    return std::nullopt;

  const std::optional<TTocImage> entry =
      NearestImage(file, tocStart, entries, std::uint32_t(std::max(size, 0)));
  if (!entry) return std::nullopt;
  return ReadImageChunk(file, fileLength, *entry);
}

TXcursorSearch XcursorSearchFromEnvironment(IEnvironment& environment, int scale) {
  TXcursorSearch search;
  if (const std::optional<std::string> theme = Variable(environment, "XCURSOR_THEME"))
    search.Theme = *theme;
  int size = 24;
  if (const std::optional<std::string> text = Variable(environment, "XCURSOR_SIZE"))
    size = CursorSize(*text).value_or(size);
  search.Size = std::min(size * std::clamp(scale, 1, XcursorMaxSide), XcursorMaxSide);
  if (const std::optional<std::string> path = Variable(environment, "XCURSOR_PATH"))
    search.Path = PathFromVariable(*path, Variable(environment, "HOME"));
  else
    search.Path = DefaultPath(environment);
  return search;
}

std::vector<std::string> InheritedThemes(const std::string& indexTheme) {
  std::vector<std::string> themes;
  std::string section;
  for (const std::string& rawLine : Split(indexTheme, '\n')) {
    const std::string line = Trimmed(rawLine);
    if (line.starts_with("[")) {
      section = line;
      continue;
    }
    // Keys before any section count too, as the cursor library reads them.
    if (!section.empty() && section != "[Icon Theme]") continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || Trimmed(line.substr(0, equals)) != "Inherits") continue;
    std::string names = line.substr(equals + 1);
    for (char& c : names)
      if (c == ';') c = ',';
    for (const std::string& name : Split(names, ','))
      if (const std::string theme = Trimmed(name); IsThemeName(theme)) themes.push_back(theme);
    break;
  }
  return themes;
}

std::optional<TXcursorImage> LoadThemeArrow(const TXcursorSearch& search) {
  std::vector<std::string> chain;
  std::set<std::string> seen;
  AddThemeChain(search, search.Theme, 0, chain, seen);
  AddThemeChain(search, "default", 0, chain, seen);
  // The theme's own arrow under any of its names comes before an inherited one.
  for (const std::string& theme : chain)
    for (const char* name : ArrowNames)
      for (const std::string& folder : search.Path)
        if (std::optional<TXcursorImage> image = ReadCursorFile(
                std::filesystem::path(folder) / theme / "cursors" / name, search.Size))
          return image;
  return std::nullopt;
}

TXcursorImage BuiltInArrow(int scale) {
  scale = std::clamp(scale, 1, 8);
  const int patternWidth = 12;
  TXcursorImage image;
  image.Width = patternWidth * scale;
  image.Height = int(ArrowRows.size()) * scale;
  image.NominalSize = image.Height;
  image.Pixels.assign(std::size_t(image.Width) * std::size_t(image.Height), 0);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const char c = ArrowRows[std::size_t(y / scale)][x / scale];
      const std::uint32_t argb = c == '#' ? 0xFF000000u : c == '+' ? 0xFFFFFFFFu : 0u;
      image.Pixels[std::size_t(y) * std::size_t(image.Width) + std::size_t(x)] = argb;
    }
  }
  return image;
}
