#pragma once
// Xcursor files written by the tests, and a folder of themes to search.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct TXcursorFrame {
  std::uint32_t NominalSize = 24;
  std::uint32_t Width = 2;
  std::uint32_t Height = 2;
  std::uint32_t XHot = 0;
  std::uint32_t YHot = 0;
  std::vector<std::uint32_t> Pixels;  // Width x Height; zeros when left empty
};

inline void PutWord(std::string& file, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

inline void AppendWord(std::string& file, std::uint32_t value) {
  file.resize(file.size() + 4);
  PutWord(file, file.size() - 4, value);
}

// The frames' image chunks in table order after the table of contents; a
// comment chunk first when `comment` is given. With one frame and no
// comment, the table entry's position is at byte 24 and the image chunk
// starts at byte 28 (its width at 44, xhot at 52, pixels at 64).
inline std::string XcursorFile(const std::vector<TXcursorFrame>& frames,
                               const std::string& comment = {}) {
  const std::uint32_t entries = std::uint32_t(frames.size()) + (comment.empty() ? 0 : 1);
  std::string file;
  file += "Xcur";
  AppendWord(file, 16);
  AppendWord(file, 0x10000);
  AppendWord(file, entries);
  std::uint32_t position = 16 + 12 * entries;
  if (!comment.empty()) {
    AppendWord(file, 0xfffe0001);
    AppendWord(file, 1);
    AppendWord(file, position);
    position += 20 + std::uint32_t(comment.size());
  }
  for (const TXcursorFrame& frame : frames) {
    AppendWord(file, 0xfffd0002);
    AppendWord(file, frame.NominalSize);
    AppendWord(file, position);
    position += 36 + 4 * frame.Width * frame.Height;
  }
  if (!comment.empty()) {
    for (std::uint32_t word : {20u, 0xfffe0001u, 1u, 1u, std::uint32_t(comment.size())})
      AppendWord(file, word);
    file += comment;
  }
  for (const TXcursorFrame& frame : frames) {
    for (std::uint32_t word : {36u, 0xfffd0002u, frame.NominalSize, 1u, frame.Width, frame.Height,
                               frame.XHot, frame.YHot, 50u})
      AppendWord(file, word);
    for (std::uint32_t i = 0; i < frame.Width * frame.Height; ++i)
      AppendWord(file, i < frame.Pixels.size() ? frame.Pixels[i] : 0);
  }
  return file;
}

// A folder of the test's own, removed with everything in it at the end.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "framlet-cursor-XXXXXX");
    if (mkdtemp(pattern.data())) root_ = pattern;
  }
  ~TScratchFolder() {
    std::error_code error;
    if (!root_.empty()) std::filesystem::remove_all(root_, error);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Writes `content` to Root()/relative, making the folders it needs.
  void Write(const std::filesystem::path& relative, const std::string& content) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

 private:
  std::filesystem::path root_;
};
