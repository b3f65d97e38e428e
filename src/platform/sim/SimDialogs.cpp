#include "platform/sim/SimDialogs.h"

#include "platform/sim/SimClock.h"

namespace {

int FirstButtonOf(unsigned flags) {
  switch (flags & 0x0F) {
    case MessageBoxFlags::YesNo: return MessageBoxResult::Yes;
    default: return MessageBoxResult::Ok;
  }
}

}  // namespace

int TSimMessageBoxes::Show(const std::string& text, const std::string& caption, unsigned flags) {
  TSimMessageBox box{text, caption, flags, FirstButtonOf(flags), clock_.NowMs()};
  if (!answers_.empty()) {
    box.Answer = answers_.front();
    answers_.pop_front();
  }
  if (WhileOpen) WhileOpen(box);
  shown_.push_back(box);
  return box.Answer;
}

std::optional<std::string> TSimFolderBrowser::BrowseForFolder(const std::string& title,
                                                              const std::string& preselected) {
  std::optional<std::string> answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  requests_.push_back({title, preselected, answer});
  return answer;
}
