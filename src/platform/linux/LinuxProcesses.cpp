#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/linux/LinuxSystem.h"

std::vector<std::string> CommandLineWords(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool TLinuxProcesses::StartProcess(const std::string& commandLine) {
  const std::vector<std::string> words = CommandLineWords(commandLine);
  if (words.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // Two forks: the middle process ends at once and is reaped here, so the
  // command belongs to init and never becomes our zombie.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const pid_t middle = fork();
  if (middle < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  if (middle == 0) {
    setsid();
    const pid_t command = fork();
    if (command == 0) {
      execvp(argv[0], argv.data());
      _exit(127);
    }
    // Tells the parent whether the command's process exists.
    const char started = command > 0 ? 1 : 0;
    (void)!write(pipeFds[1], &started, 1);
    _exit(0);
  }
  close(pipeFds[1]);
  char started = 0;
  const bool reported = read(pipeFds[0], &started, 1) == 1;
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return reported && started == 1;
}
