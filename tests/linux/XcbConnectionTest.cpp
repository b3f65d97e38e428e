// Whether an X server answers: a server that answers, none at all, and a
// socket that accepts and never answers (which xcb alone waits for without
// end).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/x11/XcbConnection.h"

namespace {

using namespace std::chrono_literals;

// A display whose socket accepts and never answers: a listening socket in
// the abstract namespace where libxcb looks first for display `Number()`,
// which nobody reads (the kernel completes connections all the same).
class TSilentDisplay {
 public:
  TSilentDisplay() {
    for (int number = 4000 + getpid() % 1000; number < 6000 && !listening_; number += 7) {
      std::string name = "/tmp/.X11-unix/X";
      name += std::to_string(number);
      if (std::filesystem::exists(name)) continue;
      fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd_ < 0) return;
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, name.data(), name.size());  // sun_path[0] = 0: abstract
      const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd_, 8) == 0) {
        listening_ = true;
        display_ = ':' + std::to_string(number);
      } else {
        close(fd_);
        fd_ = -1;
      }
    }
  }
  ~TSilentDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  bool Listening() const { return listening_; }
  const std::string& Display() const { return display_; }

 private:
  int fd_ = -1;
  bool listening_ = false;
  std::string display_;
};

TEST(XcbConnectionTest, OnlyAServerThatAnswersInTimeIsADisplay) {
  const char* display = std::getenv("DISPLAY");
  if (!display) GTEST_SKIP() << "no X server";
  EXPECT_TRUE(TXcbConnection::DisplayAvailable(display));
  EXPECT_FALSE(TXcbConnection::DisplayAvailable(":9876"));

  TSilentDisplay silent;
  ASSERT_TRUE(silent.Listening());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(TXcbConnection::DisplayAvailable(silent.Display().c_str(), 300ms));
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 3s);
}

}  // namespace
