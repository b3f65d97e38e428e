// Starting a program that outlives us: it gets the descriptors it is given
// and nothing else of ours, runs in a session of its own and, ending before
// us, leaves no zombie behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/linux/services/DetachedProcess.h"

namespace {

using namespace std::chrono_literals;

// Everything the pipe's read end gives until every writer has closed it.
std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[256];
  for (;;) {
    pollfd descriptor{fd, POLLIN, 0};
    if (::poll(&descriptor, 1, 5000) <= 0) break;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, std::size_t(got));
  }
  return text;
}

// Zombies whose parent is this process.
int OurZombies() {
  int zombies = 0;
  DIR* proc = ::opendir("/proc");
  while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    char state = 0;
    int parent = 0;
    fields >> state >> parent;
    if (state == 'Z' && parent == ::getpid()) ++zombies;
  }
  if (proc) ::closedir(proc);
  return zombies;
}

TEST(DetachedProcess, GetsItsDescriptorsOnlyRunsInItsOwnSessionAndLeavesNoZombie) {
  int input[2], output[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
  // A descriptor of ours without close-on-exec must not reach the program.
  const int stray = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(stray, 3);
  const std::string script = "read line; echo \"$line\"; [ -e /proc/self/fd/" +
                             std::to_string(stray) +
                             " ] && echo stray; [ \"$(cut -d' ' -f6 /proc/$$/stat)\" = $$ ] && "
                             "echo leader; echo oops >&2";
  ASSERT_TRUE(StartDetached({"sh", "-c", script}, input[0], output[1]));
  ::close(input[0]);
  ::close(output[1]);
  ::close(stray);
  ASSERT_EQ(::write(input[1], "given\n", 6), 6);
  ::close(input[1]);
  EXPECT_EQ(ReadToEnd(output[0]), "given\nleader\n");
  ::close(output[0]);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (OurZombies() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(OurZombies(), 0);
}

TEST(DetachedProcess, MissingProgramIsReported) {
  EXPECT_FALSE(StartDetached({"framlet-no-such-program"}));
  EXPECT_FALSE(StartDetached({}));
}

}  // namespace
