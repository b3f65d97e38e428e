#include "ClipboardTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/ReadHostFile.h"
#include "support/ReferenceDecoders.h"

TBitmap LetterF(TPixelFormat format) {
  TBitmap bitmap(7, 5, format);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.SetPixel(x, y, RGB(0, 0, 200));
  for (int y = 0; y < 5; ++y) bitmap.SetPixel(1, y, RGB(230, 10, 0));
  for (int x = 1; x < 6; ++x) bitmap.SetPixel(x, 0, RGB(230, 10, 0));
  for (int x = 1; x < 4; ++x) bitmap.SetPixel(x, 2, RGB(230, 10, 0));
  return bitmap;
}

TBitmap Noise(int width, int height, unsigned seed) {
  TBitmap bitmap(width, height, TPixelFormat::pf32bit);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = random();
      row[4 * x] = std::uint8_t(value);
      row[4 * x + 1] = std::uint8_t(value >> 8);
      row[4 * x + 2] = std::uint8_t(value >> 16);
      row[4 * x + 3] = 0;
    }
  }
  return bitmap;
}

TBitmap FixtureBitmap(const std::string& name) {
  const TDecodedImage image = DecodePng(ReadHostFile(std::string(FRAMLET_FIXTURES_DIR) + "/" + name));
  TBitmap bitmap(image.Width, image.Height, TPixelFormat::pf32bit);
  for (int y = 0; y < image.Height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    const std::uint8_t* rgb = image.At(0, y);
    for (int x = 0; x < image.Width; ++x, rgb += image.Channels) {
      row[4 * x] = rgb[2];
      row[4 * x + 1] = rgb[1];
      row[4 * x + 2] = rgb[0];
      row[4 * x + 3] = 0;
    }
  }
  return bitmap;
}

namespace {

std::string At(int x, int y) {
  std::ostringstream text;
  text << "the pixel at " << x << "," << y << " differs";
  return text.str();
}

}  // namespace

std::string PngDiffers(const std::vector<std::uint8_t>& file, const TBitmap& picture) {
  TDecodedImage image;
  try {
    image = DecodePng(file);
  } catch (const std::exception& error) {
    return std::string("libpng refuses it: ") + error.what();
  }
  if (!image.Warning.empty()) return "libpng warns: " + image.Warning;
  if (image.Width != picture.Width() || image.Height != picture.Height())
    return "its size is " + std::to_string(image.Width) + " x " + std::to_string(image.Height);
  const int bytes = picture.BitsPerPixel() / 8;
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* rgb = image.At(0, y);
    if (picture.BitsPerPixel() == 24 || picture.BitsPerPixel() == 32) {
      const std::uint8_t* row = picture.ScanLine(y);
      for (int x = 0; x < image.Width; ++x, rgb += image.Channels, row += bytes)
        if (rgb[0] != row[2] || rgb[1] != row[1] || rgb[2] != row[0]) return At(x, y);
    } else {
      for (int x = 0; x < image.Width; ++x, rgb += image.Channels)
        if (RGB(rgb[0], rgb[1], rgb[2]) != picture.Pixel(x, y)) return At(x, y);
    }
  }
  return {};
}

std::string PixelsDiffer(const TBitmap& expected, const TBitmap& actual) {
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
    return "the size is " + std::to_string(actual.Width()) + " x " + std::to_string(actual.Height());
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (expected.Pixel(x, y) != actual.Pixel(x, y)) return At(x, y);
  return {};
}

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  ssize_t count = 0;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, std::size_t(count));
  close(fd);
  return bytes;
}

}  // namespace

std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& runtimeDir) {
  namespace fs = std::filesystem;
  std::vector<pid_t> found;
  const std::string wanted = "XDG_RUNTIME_DIR=" + runtimeDir;
  std::error_code error;
  const fs::path target = fs::canonical(exePath, error);
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code linkError;
    if (fs::read_symlink(entry.path() / "exe", linkError) != target) continue;
    const std::string variables = ReadWholeFile(entry.path() / "environ");
    for (std::size_t start = 0; start < variables.size();) {
      std::size_t end = variables.find('\0', start);
      if (end == std::string::npos) end = variables.size();
      if (variables.compare(start, end - start, wanted) == 0) {
        found.push_back(pid_t(std::stoi(name)));
        break;
      }
      start = end + 1;
    }
  }
  return found;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = TClock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (TClock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TCommandResult RunCommand(const std::vector<std::string>& argv,
                          const std::vector<std::uint8_t>& input,
                          std::chrono::milliseconds timeout) {
  TCommandResult result;
  if (argv.empty()) return result;
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return result;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return result;
  }
  // Feed and drain together: either side may fill a pipe.
  const auto deadline = TClock::now() + timeout;
  std::size_t written = 0;
  bool inputOpen = !input.empty();
  if (!inputOpen) close(in[1]);
  std::vector<std::uint8_t> buffer(1 << 20);
  bool timedOut = false;
  for (;;) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {inputOpen ? in[1] : -1, POLLOUT, 0}};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
    const int polled = poll(fds, 2, int(std::max<long long>(left.count(), 0)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) {
      timedOut = true;
      break;
    }
    if (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) {
      const ssize_t n = write(in[1], input.data() + written, input.size() - written);
      if (n > 0) written += std::size_t(n);
      if (n <= 0 || written == input.size()) {
        close(in[1]);
        inputOpen = false;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = read(out[0], buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.Output.insert(result.Output.end(), buffer.data(), buffer.data() + n);
    }
  }
  if (inputOpen) close(in[1]);
  close(out[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  result.Status = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
