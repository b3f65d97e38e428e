#pragma once
// IWindowSystem on Qt: the application object, window peers, timers, the
// hint window and the event loop of the one user-interface thread.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/WindowSystem.h"
#include "platform/qt/QtDesktopMap.h"
#include "platform/qt/QtDisplayProtocol.h"

class TQtHintWindow;
class TQtTerminationSignals;

class TQtWindowSystem : public IWindowSystem {
 public:
  // Makes the application object on `protocol`'s display. Qt's scaling is off:
  // one screen pixel is one window pixel whatever QT_SCALE_FACTOR or
  // Xft.dpi say (a frozen desktop must not be blurred or shifted). The
  // environment the user gave is restored for the programs we start.
  TQtWindowSystem(const char* programName, IQtDisplayProtocol& protocol);
  ~TQtWindowSystem() override;
  TQtWindowSystem(const TQtWindowSystem&) = delete;
  TQtWindowSystem& operator=(const TQtWindowSystem&) = delete;

  std::unique_ptr<IWindowPeer> CreateWindowPeer(IWindowEvents& events) override;
  void SetApplicationEvents(IApplicationEvents* events) override;
  void SetApplicationTitle(const std::string& title) override;
  void SetApplicationCursor(TCursor cursor) override;

  TSize TextExtent(const TFontDesc& font, const std::string& text) override;
  int PixelsPerInch() const override;
  void ShowHintWindow(const std::string& text, TPoint screen) override;
  void HideHintWindow() override;

  TTimerId SetTimer(unsigned intervalMs, std::function<void()> onTimer) override;
  void KillTimer(TTimerId id) override;

  void Run() override;
  void ProcessMessages() override;
  void ProcessMessagesFor(unsigned ms) override;
  // The jobs on threads of their own; meanwhile only the paints of our
  // windows that are already due are done (input, timers and the window
  // system's other events wait in their queues).
  void RunBesideLoop(const std::vector<std::function<void()>>& jobs,
                     const std::function<void()>& meanwhile) override;
  void Terminate() override;
  bool Terminated() const override { return terminated_; }

  // The peers alive, for the stacking of one above another.
  void PeerCreated(class TQtWindowPeer* peer);
  void PeerDestroyed(class TQtWindowPeer* peer);
  // The shown windows `owner` owns are marked as its transients again (the
  // owner's native window may be new).
  void StackOwnedAbove(class TQtWindowPeer* owner);
  IQtDisplayProtocol& Protocol() { return protocol_; }
  const TQtDesktopMap& DesktopMap() const { return map_; }

  // Ends the process with `status` once the program is through, without
  // Qt's teardown; a termination signal received ends it by that signal.
  [[noreturn]] void EndProcess(int status);

 private:
  IQtDisplayProtocol& protocol_;
  TQtDesktopMap map_;
  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QApplication> application_;
  std::jthread fontWarmUp_;
  std::unique_ptr<TQtHintWindow> hint_;
  // SIGTERM, SIGINT and SIGHUP end the loop as the program's own end does.
  std::unique_ptr<TQtTerminationSignals> terminationSignals_;
  IApplicationEvents* applicationEvents_ = nullptr;
  bool overrideCursor_ = false;
  std::map<TTimerId, std::unique_ptr<QTimer>> timers_;
  std::vector<class TQtWindowPeer*> peers_;
  TTimerId nextTimer_ = 1;
  QEventLoop* loop_ = nullptr;
  bool terminated_ = false;
};
