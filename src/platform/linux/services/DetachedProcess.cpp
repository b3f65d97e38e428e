#include "platform/linux/services/DetachedProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

namespace {

// A descriptor below 3, duplicated above them for as long as this lives;
// any other is used as it is.
class TMovedDescriptor {
 public:
  explicit TMovedDescriptor(int fd)
      : fd_(fd >= 0 && fd < 3 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 3) : fd), owned_(fd_ != fd) {}
  ~TMovedDescriptor() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  TMovedDescriptor(const TMovedDescriptor&) = delete;
  TMovedDescriptor& operator=(const TMovedDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

}  // namespace

bool StartDetached(const std::vector<std::string>& argv, int standardInput, int standardOutput,
                   TDetachedEnd onEnd) {
  if (argv.empty()) return false;
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) return false;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // Descriptors 0 to 2 given here are moved out of the way first, so that no
  // redirection below overwrites another.
  TMovedDescriptor in(standardInput), out(standardOutput);
  if ((standardInput >= 0 && in.Get() < 0) || (standardOutput >= 0 && out.Get() < 0)) return false;
  standardInput = in.Get();
  standardOutput = out.Get();

  // Spawned, not forked: a fork would copy the page tables of this whole
  // program and make every page it writes afterwards fault again, on the
  // threads still writing a grab's files too.
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  const auto redirect = [&](int from, int to, int flags) {
    return from >= 0 ? posix_spawn_file_actions_adddup2(&actions, from, to)
                     : posix_spawn_file_actions_addopen(&actions, to, "/dev/null", flags, 0);
  };
  pid_t child = -1;
  const bool prepared = redirect(standardInput, STDIN_FILENO, O_RDONLY) == 0 &&
                        redirect(standardOutput, STDOUT_FILENO, O_WRONLY) == 0 &&
                        redirect(-1, STDERR_FILENO, O_WRONLY) == 0 &&
                        posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
                        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID) == 0;
  const bool started =
      prepared && posix_spawn(&child, program.c_str(), &actions, &attributes, args.data(),
                              environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return false;
  // Our child while we run: reaped when it ends, so it never lingers as a
  // zombie; when we end first, it lives on as the system's.
  try {
    std::thread([child, onEnd = std::move(onEnd)] {
      int status = 0;
      pid_t reaped;
      while ((reaped = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
      }
      if (reaped == child && onEnd) onEnd(status);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the child is reaped when we end.
  }
  return true;
}
