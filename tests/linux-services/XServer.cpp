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

void CopyWithXclip(const std::vector<std::uint8_t>& data, const std::string& target) {
  TCommandOptions options;
  options.Input = data;
  options.CaptureOutput = false;
  RunCommandWith({"xclip", "-selection", "clipboard", "-t", target, "-i"}, options);
  // xclip's server process takes the clipboard after xclip itself returned.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const TCommandResult targets =
        RunCommand({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"});
    const std::string names(targets.Output.begin(), targets.Output.end());
    if (names.find(target) != std::string::npos) return;
    usleep(20000);
  }
}

std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& display) {
  return ProcessesWith(exePath, "DISPLAY=" + display);
}
