#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/LinuxSystem.h"

bool TLinuxProcesses::StartProcess(const std::string& commandLine) {
  if (commandLine.empty()) return false;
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
      execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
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
