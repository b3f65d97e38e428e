#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

TXvfb::TXvfb(const std::vector<std::string>& screen) {
  int numberPipe[2];
  if (screen.empty() || pipe(numberPipe) != 0) return;
  // Made before the fork: the child of a threaded process only execs.
  std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0"};
  words.insert(words.end(), screen.begin(), screen.end());
  words.insert(words.end(), {"-nolisten", "tcp"});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(numberPipe[1], 3);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close_range(4, ~0U, 0);
    execv(FRAMLET_XVFB, argv.data());
    _exit(127);
  }
  close(numberPipe[1]);
  std::string number;
  char c = 0;
  pollfd descriptor{numberPipe[0], POLLIN, 0};
  while (poll(&descriptor, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(numberPipe[0]);
  if (number.empty()) return;
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

TXvfb::~TXvfb() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

namespace {

TCommandResult Run(const std::vector<std::string>& argv, const std::vector<std::uint8_t>& input,
                   bool captureOutput) {
  TCommandResult result;
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return result;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(captureOutput ? out[1] : open("/dev/null", O_WRONLY), STDOUT_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // Feed and drain together: either side may fill a pipe.
  std::size_t written = 0;
  if (input.empty()) close(in[1]);
  bool inputOpen = !input.empty();
  std::uint8_t buffer[65536];
  for (;;) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {inputOpen ? in[1] : -1, POLLOUT, 0}};
    if (poll(fds, 2, 30000) <= 0) break;
    if (fds[1].revents & (POLLOUT | POLLERR)) {
      const ssize_t n = write(in[1], input.data() + written, input.size() - written);
      if (n > 0) written += std::size_t(n);
      if (n <= 0 || written == input.size()) {
        close(in[1]);
        inputOpen = false;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      result.Output.insert(result.Output.end(), buffer, buffer + n);
    }
  }
  if (inputOpen) close(in[1]);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

TCommandResult RunCommand(const std::vector<std::string>& argv,
                          const std::vector<std::uint8_t>& input) {
  return Run(argv, input, true);
}

void CopyWithXclip(const std::vector<std::uint8_t>& data, const std::string& target) {
  Run({"xclip", "-selection", "clipboard", "-t", target, "-i"}, data, false);
  // xclip's server process takes the clipboard after xclip itself returned.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const TCommandResult targets =
        Run({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"}, {}, true);
    const std::string names(targets.Output.begin(), targets.Output.end());
    if (names.find(target) != std::string::npos) return;
    usleep(20000);
  }
}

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

std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& display) {
  namespace fs = std::filesystem;
  std::vector<pid_t> found;
  const std::string wanted = "DISPLAY=" + display;
  std::error_code error;
  const fs::path target = fs::canonical(exePath, error);
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code linkError;
    if (fs::read_symlink(entry.path() / "exe", linkError) != target) continue;
    const std::string variables = ReadWholeFile(entry.path() / "environ");
    for (std::size_t start = 0; start < variables.size();) {
      const std::size_t end = variables.find('\0', start);
      if (variables.compare(start, end - start, wanted) == 0) {
        found.push_back(pid_t(std::stoi(name)));
        break;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return found;
}
