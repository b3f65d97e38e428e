#include "support/TestCommands.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <thread>

using TClock = std::chrono::steady_clock;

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

std::vector<pid_t> ProcessesWith(const std::string& exePath, const std::string& variable) {
  namespace fs = std::filesystem;
  std::vector<pid_t> found;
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
      if (variables.compare(start, end - start, variable) == 0) {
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
  TCommandOptions options;
  options.Input = input;
  options.Timeout = timeout;
  return RunCommandWith(argv, options);
}

TCommandResult RunCommandWith(const std::vector<std::string>& argv,
                              const TCommandOptions& options) {
  const std::vector<std::uint8_t>& input = options.Input;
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
  if (options.CaptureOutput) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> environment;
  for (const std::string& variable : options.Environment)
    environment.push_back(const_cast<char*>(variable.c_str()));
  environment.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(),
                                   options.Environment.empty() ? environ : environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return result;
  }
  // Feed and drain together: either side may fill a pipe.
  const auto deadline = TClock::now() + options.Timeout;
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
