#pragma once
// Recorded message boxes and folder-browser requests, answered as the test
// says.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

class TSimClock;

struct TSimMessageBox {
  std::string Text;
  std::string Caption;
  unsigned Flags = 0;
  int Answer = 0;
  double AtMs = 0;
};

class TSimMessageBoxes : public IMessageBox {
 public:
  explicit TSimMessageBoxes(TSimClock& clock) : clock_(clock) {}
  int Show(const std::string& text, const std::string& caption, unsigned flags) override;

  const std::vector<TSimMessageBox>& Shown() const { return shown_; }
  // The answers of the next boxes, in order; without one a box is answered
  // with its first button (OK or Yes).
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  // Runs while a box is open (the user looking at it), before it is answered.
  std::function<void(const TSimMessageBox&)> WhileOpen;

 private:
  TSimClock& clock_;
  std::vector<TSimMessageBox> shown_;
  std::deque<int> answers_;
};

struct TSimFolderRequest {
  std::string Title;
  std::string Preselected;
  std::optional<std::string> Answer;
};

class TSimFolderBrowser : public IFolderBrowser {
 public:
  std::optional<std::string> BrowseForFolder(const std::string& title, const std::string& preselected) override;

  const std::vector<TSimFolderRequest>& Requests() const { return requests_; }
  // The next answers: a folder, or nullopt for Cancel. Without one: Cancel.
  void QueueAnswer(std::optional<std::string> folder) { answers_.push_back(std::move(folder)); }

 private:
  std::vector<TSimFolderRequest> requests_;
  std::deque<std::optional<std::string>> answers_;
};
