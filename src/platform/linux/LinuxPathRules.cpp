#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/linux/LinuxSystem.h"

extern char** environ;

namespace {

// What the look-up runs with, taken on the calling thread: the program found
// on PATH and a copy of the environment, so that the thread running it reads
// neither while the environment changes (Qt's start sets variables).
struct TLookUp {
  std::string Program;
  std::vector<std::string> Environment;
};

std::string FindOnPath(const std::string& name, const char* path) {
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    // An empty entry is the current folder.
    const std::string candidate =
        (end > start ? dirs.substr(start, end - start) : std::string(".")) + '/' + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// getpwuid_r's home of the running user; empty without an entry.
std::string PasswordDatabaseHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (std::size_t(1) << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

TLookUp PrepareLookUp() {
  TLookUp lookUp;
  bool hasHome = false;
  for (char** variable = environ; variable && *variable; ++variable) {
    lookUp.Environment.push_back(*variable);
    hasHome = hasHome || std::string_view(*variable).starts_with("HOME=");
  }
  // The look-up's shell script finds the user's folders under $HOME.
  if (!hasHome) {
    const std::string home = PasswordDatabaseHome();
    if (!home.empty()) lookUp.Environment.push_back("HOME=" + home);
  }
  lookUp.Program = FindOnPath("xdg-user-dir", getenv("PATH"));
  return lookUp;
}

// The desktop's own look-up (user-dirs.dirs with its defaults and
// translations); missing on some systems, then there is no answer.
std::string RunLookUp(const TLookUp& lookUp) {
  if (lookUp.Program.empty()) return {};
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> environment;
  for (const std::string& variable : lookUp.Environment) environment.push_back(const_cast<char*>(variable.c_str()));
  environment.push_back(nullptr);
  char* argv[] = {const_cast<char*>("xdg-user-dir"), const_cast<char*>("PICTURES"), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, lookUp.Program.c_str(), &actions, nullptr, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string folder;
  if (spawned == 0) {
    char buffer[512];
    for (;;) {
      const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
      if (got > 0) {
        folder.append(buffer, std::size_t(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close(pipeEnds[0]);
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  return folder;
}

}  // namespace

void TLinuxPathRules::LookUpAhead() {
  try {
    ahead_ = std::async(std::launch::async, [lookUp = PrepareLookUp()] { return RunLookUp(lookUp); });
  } catch (const std::system_error&) {
    // No thread to be had: the folder is looked up when asked for.
  }
}

std::string TLinuxPathRules::UserPicturesFolder() {
  if (ahead_.valid()) return ahead_.get();
  return RunLookUp(PrepareLookUp());
}

std::string TLinuxPathRules::AccountHomeFolder() { return PasswordDatabaseHome(); }
