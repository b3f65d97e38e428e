#include "platform/linux/services/LinuxHelpViewer.h"

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/linux/services/DetachedProcess.h"

namespace fs = std::filesystem;
using TSteadyClock = std::chrono::steady_clock;

struct TLinuxHelpViewer::TOpenerRun {
  TSteadyClock::time_point Started = TSteadyClock::now();
  std::mutex Lock;
  // Set once, when the opener has ended: whether it succeeded, and when.
  std::optional<bool> Succeeded;
  TSteadyClock::time_point Ended;
};

namespace {

constexpr const char* StartPage = "index.html";

std::vector<fs::path> HelpFolders(const fs::path& exePath) {
  const fs::path programFolder = exePath.parent_path();
  std::vector<fs::path> folders{programFolder / "help",
                                programFolder / ".." / "share" / "framlet" / "help"};
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  const std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    // Relative entries are invalid there and ignored.
    if (end > start && list[start] == '/')
      folders.push_back(fs::path(list.substr(start, end - start)) / "framlet" / "help");
    start = end + 1;
  }
  return folders;
}

// Only the two letters of a language code, so the code cannot lead out of
// the help folder.
bool IsLanguageCode(const std::string& code) {
  return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
         std::islower(static_cast<unsigned char>(code[1]));
}

}  // namespace

TLinuxHelpViewer::TLinuxHelpViewer(std::string exePath, std::string opener,
                                   std::chrono::milliseconds decisionTime)
    : exePath_(std::move(exePath)), opener_(std::move(opener)), decisionTime_(decisionTime) {
  if (exePath_.empty()) {
    std::error_code error;
    exePath_ = fs::read_symlink("/proc/self/exe", error).string();
  }
}

TLinuxHelpViewer::~TLinuxHelpViewer() = default;

std::string TLinuxHelpViewer::HelpPagePath(const std::string& languageCode) {
  if (!IsLanguageCode(languageCode)) return {};
  for (const fs::path& folder : HelpFolders(exePath_)) {
    std::error_code error;
    const fs::path page = folder / languageCode / StartPage;
    if (fs::is_regular_file(page, error)) {
      const fs::path absolute = fs::weakly_canonical(page, error);
      return (error ? page : absolute).string();
    }
  }
  return {};
}

bool TLinuxHelpViewer::OpenHelpPage(const std::string& page) {
  lastRun_.reset();
  lastStartFailed_ = true;
  if (page.empty()) return false;
  // An absolute path: never taken for an option or a URL scheme.
  std::error_code error;
  const std::string absolute = fs::absolute(page, error).string();
  if (error) return false;
  auto run = std::make_shared<TOpenerRun>();
  const auto onEnd = [run](int status) {
    const std::lock_guard<std::mutex> lock(run->Lock);
    run->Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run->Ended = TSteadyClock::now();
  };
  if (!StartDetached({opener_, absolute}, -1, -1, onEnd)) return false;
  lastRun_ = std::move(run);
  lastStartFailed_ = false;
  return true;
}

THelpViewerState TLinuxHelpViewer::LastViewerState() {
  if (lastStartFailed_) return THelpViewerState::Failed;
  if (!lastRun_) return THelpViewerState::Showing;
  TOpenerRun& run = *lastRun_;
  const std::lock_guard<std::mutex> lock(run.Lock);
  if (!run.Succeeded) {
    return TSteadyClock::now() - run.Started < decisionTime_ ? THelpViewerState::Deciding
                                                              : THelpViewerState::Showing;
  }
  return !*run.Succeeded && run.Ended - run.Started < decisionTime_ ? THelpViewerState::Failed
                                                                     : THelpViewerState::Showing;
}
