#include <cstdio>
#include <memory>

#include "platform/linux/LinuxSystem.h"

std::string TLinuxPathRules::UserPicturesFolder() {
  // The desktop's own look-up (user-dirs.dirs with its defaults and
  // translations); missing on some systems, then there is no answer.
  std::unique_ptr<FILE, int (*)(FILE*)> output(popen("xdg-user-dir PICTURES 2>/dev/null", "r"), pclose);
  if (!output) return {};
  std::string folder;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, output.get())) folder += buffer;
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  return folder;
}
