#pragma once
// Helpers of the output tests: a scratch folder and little-endian reads.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "codecs/input/InputImage.h"
#include "platform/FileSystem.h"
#include "platform/HostFileSystem.h"

// A fresh folder, removed with everything in it at the end of the test.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("framlet-output-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint16_t(bytes.at(at) | (bytes.at(at + 1) << 8));
}

inline std::uint32_t DWord(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(Word(bytes, at)) | (std::uint32_t(Word(bytes, at + 2)) << 16);
}

// An input image read as the encoder tool reads it.
inline TBitmap ReadImageFile(const std::string& path) {
  const std::unique_ptr<TFileStream> file = HostFileSystem().OpenFileForRead(path);
  return ReadInputImage(*file);
}
