#include "support/wayland/HeadlessSway.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The user sway runs as when the test is root: nobody.
constexpr uid_t kSwayUser = 65534;

const char* TransformName(int transform) {
  static const char* const kNames[] = {"normal",  "90",         "180",         "270",
                                       "flipped", "flipped-90", "flipped-180", "flipped-270"};
  return kNames[transform & 7];
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool WaitForChild(pid_t pid, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// One pixel of a binary PPM (P6, maxval 255) as 0xRRGGBB; the size in
// `width` and `height` (0 when it is not one).
struct TPpm {
  int Width = 0;
  int Height = 0;
  const std::uint8_t* Pixels = nullptr;
};

TPpm ParsePpm(const std::vector<std::uint8_t>& bytes) {
  TPpm ppm;
  std::string header(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64));
  int width = 0, height = 0, maxval = 0, length = 0;
  if (std::sscanf(header.c_str(), "P6 %d %d %d%n", &width, &height, &maxval, &length) != 3 ||
      maxval != 255) {
    return ppm;
  }
  const std::size_t start = std::size_t(length) + 1;  // one whitespace byte after maxval
  if (bytes.size() < start + std::size_t(width) * std::size_t(height) * 3) return ppm;
  ppm.Width = width;
  ppm.Height = height;
  ppm.Pixels = bytes.data() + start;
  return ppm;
}

// The output shows its background: every pixel is the solid colour, or, for
// a picture, not every pixel is the same (before its background comes,
// sway shows one grey).
bool ShowsBackground(const TPpm& ppm, const std::string& background) {
  if (ppm.Width == 0) return false;
  const std::size_t count = std::size_t(ppm.Width) * std::size_t(ppm.Height);
  if (background.size() == 7 && background[0] == '#') {
    const unsigned long rgb = std::strtoul(background.c_str() + 1, nullptr, 16);
    const std::uint8_t want[3] = {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8),
                                  std::uint8_t(rgb)};
    for (std::size_t i = 0; i < count; i += 97) {
      if (std::memcmp(ppm.Pixels + 3 * i, want, 3) != 0) return false;
    }
    return true;
  }
  for (std::size_t i = 1; i < count; ++i) {
    if (std::memcmp(ppm.Pixels + 3 * i, ppm.Pixels, 3) != 0) return true;
  }
  return false;
}

}  // namespace

THeadlessSway::THeadlessSway(std::vector<THeadlessOutput> outputs, std::string extraConfig,
                             std::chrono::milliseconds timeout)
    : outputs_(std::move(outputs)), extraConfig_(std::move(extraConfig)) {
  if (!Start(timeout) && error_.empty()) error_ = "sway did not start";
}

THeadlessSway::~THeadlessSway() {
  Stop();
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

std::vector<std::string> THeadlessSway::OutputNames() const {
  std::vector<std::string> names;
  for (std::size_t index = 0; index < outputs_.size(); ++index) {
    names.push_back("HEADLESS-" + std::to_string(index + 1));
  }
  return names;
}

bool THeadlessSway::Start(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  const bool asRoot = geteuid() == 0;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/framlet-sway-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    error_ = std::string("no temporary folder: ") + std::strerror(errno);
    return false;
  }
  folder_ = pattern;
  // Sway's user must reach the runtime folder and read the configuration.
  chmod(folder_.c_str(), 0755);
  runtimeDir_ = folder_ + "/run";
  mkdir(runtimeDir_.c_str(), 0700);
  if (asRoot && chown(runtimeDir_.c_str(), kSwayUser, kSwayUser) != 0) {
    error_ = std::string("cannot hand the runtime folder to user 65534: ") + std::strerror(errno);
    return false;
  }

  // Once sway has configured its outputs it runs the deferred `exec`: the
  // script writes the socket's name, which sway put in its environment.
  const std::string ready = runtimeDir_ + "/framlet-ready";
  const std::string script = folder_ + "/ready.sh";
  {
    std::ofstream file(script);
    file << "#!/bin/sh\nprintf '%s\\n' \"$WAYLAND_DISPLAY\" > \"" << ready << ".part\" && mv \""
         << ready << ".part\" \"" << ready << "\"\n";
  }
  chmod(script.c_str(), 0755);
  const std::string config = folder_ + "/config";
  {
    std::ofstream file(config);
    file << "xwayland disable\n";
    const std::vector<std::string> names = OutputNames();
    for (std::size_t index = 0; index < outputs_.size(); ++index) {
      const THeadlessOutput& output = outputs_[index];
      file << "output " << names[index] << " resolution " << output.Width << "x" << output.Height
           << " position " << output.X << " " << output.Y << " scale " << output.Scale
           << " transform " << TransformName(output.Transform);
      if (!output.Background.empty() && output.Background[0] == '#') {
        file << " bg " << output.Background << " solid_color";
      } else if (!output.Background.empty()) {
        // A copy sway's user can read, wherever the picture lies.
        const std::string picture = folder_ + "/background-" + std::to_string(index + 1) +
                                    fs::path(output.Background).extension().string();
        std::error_code copyError;
        fs::copy_file(output.Background, picture, fs::copy_options::overwrite_existing, copyError);
        if (copyError) {
          error_ = "cannot read the background " + output.Background + ": " + copyError.message();
          return false;
        }
        chmod(picture.c_str(), 0644);
        file << " bg " << picture << " fill";
      }
      file << "\n";
    }
    file << extraConfig_ << "\nexec " << script << "\n";
  }
  chmod(config.c_str(), 0644);

  const std::string log = folder_ + "/sway.log";
  const std::string outputCount = std::to_string(std::max<std::size_t>(outputs_.size(), 1));
  pid_ = fork();
  if (pid_ < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    setpgid(0, 0);  // its own process group: Stop ends sway with everything it started
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    if (logFd >= 0) {
      dup2(logFd, STDOUT_FILENO);
      dup2(logFd, STDERR_FILENO);
    }
    close_range(3, ~0U, 0);
    const std::string home = "HOME=" + folder_;
    const std::string runtime = "XDG_RUNTIME_DIR=" + runtimeDir_;
    const std::string outputsVariable = "WLR_HEADLESS_OUTPUTS=" + outputCount;
    const char* path = std::getenv("PATH");
    const std::string pathVariable = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
    char* const environment[] = {const_cast<char*>(pathVariable.c_str()),
                                 const_cast<char*>(home.c_str()),
                                 const_cast<char*>(runtime.c_str()),
                                 const_cast<char*>("WLR_BACKENDS=headless"),
                                 const_cast<char*>("WLR_RENDERER=pixman"),
                                 const_cast<char*>("WLR_LIBINPUT_NO_DEVICES=1"),
                                 const_cast<char*>(outputsVariable.c_str()),
                                 const_cast<char*>("LANG=C.UTF-8"),
                                 nullptr};
    const char* const asNobody[] = {"setpriv",        "--reuid=65534", "--regid=65534",
                                    "--clear-groups", "sway",          "-c",
                                    config.c_str(),   nullptr};
    const char* const asUser[] = {"sway", "-c", config.c_str(), nullptr};
    const char* const* command = asRoot ? asNobody : asUser;
    execvpe(command[0], const_cast<char* const*>(command), environment);
    _exit(127);
  }
  setpgid(pid_, pid_);  // also from here, so Stop never races the child's own call

  while (Clock::now() < deadline) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      error_ = "sway ended at its start:\n" + LogTail();
      return false;
    }
    std::string name = ReadFile(ready);
    if (!name.empty() && name.back() == '\n') {
      name.pop_back();
      display_ = name;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (display_.empty()) {
    error_ = "sway did not configure its outputs in time:\n" + LogTail();
    return false;
  }
  if (!WaitForBackgrounds(deadline)) {
    error_ = "sway did not show the outputs' backgrounds in time:\n" + LogTail();
    return false;
  }
  return true;
}

bool THeadlessSway::WaitForBackgrounds(Clock::time_point deadline) {
  const std::vector<std::string> names = OutputNames();
  for (std::size_t index = 0; index < outputs_.size(); ++index) {
    if (outputs_[index].Background.empty()) continue;
    for (;;) {
      const TSessionCommandResult shot = Run({"grim", "-t", "ppm", "-o", names[index], "-"});
      if (shot.Status == 0 && ShowsBackground(ParsePpm(shot.Output), outputs_[index].Background)) {
        break;
      }
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return true;
}

std::string THeadlessSway::LogTail() const {
  const std::string log = ReadFile(folder_ + "/sway.log");
  return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

std::string THeadlessSway::IpcSocket() const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(runtimeDir_, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("sway-ipc.", 0) == 0) return entry.path().string();
  }
  return {};
}

void THeadlessSway::Export() const {
  setenv("WAYLAND_DISPLAY", display_.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
}

TSessionCommandResult THeadlessSway::Run(const std::vector<std::string>& argv,
                                         const std::vector<std::uint8_t>& input,
                                         std::chrono::milliseconds timeout) const {
  TCommandOptions options;
  options.Input = input;
  options.Timeout = timeout;
  const std::string ipc = IpcSocket();
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry);
    const auto named = [&](std::string_view name) {
      return variable.size() > name.size() && variable.substr(0, name.size()) == name &&
             variable[name.size()] == '=';
    };
    if (named("WAYLAND_DISPLAY") || named("XDG_RUNTIME_DIR") || named("SWAYSOCK")) continue;
    options.Environment.emplace_back(variable);
  }
  options.Environment.push_back("WAYLAND_DISPLAY=" + display_);
  options.Environment.push_back("XDG_RUNTIME_DIR=" + runtimeDir_);
  if (!ipc.empty()) options.Environment.push_back("SWAYSOCK=" + ipc);
  return RunCommandWith(argv, options);
}

void THeadlessSway::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

void THeadlessSway::Stop() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGCONT);  // a frozen sway still has to take the SIGTERM
  kill(-pid_, SIGTERM);
  if (!WaitForChild(pid_, Clock::now() + std::chrono::seconds(1))) {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // What it started and that outlived it (swaybg, the ready script).
  kill(-pid_, SIGKILL);
  pid_ = -1;
}
