#include "platform/qt/QtWindowSystem.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QElapsedTimer>
#include <QProxyStyle>
#include <QWindow>
#include <fontconfig/fontconfig.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qt/QtHintWindow.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/QtTerminationSignals.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtWindowPeer.h"

namespace {

// Environment variables set for Qt's start only, then given back their
// values (or their absence).
class TScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    Remember(name);
    setenv(name, value, 1);
  }
  void Unset(const char* name) {
    Remember(name);
    unsetenv(name);
  }
  ~TScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  void Remember(const char* name) {
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The style of the desktop with its small icons enlarged by whole pixels.
// Menus show the program's pictures at the size they are drawn for the
// screen's density: 16 pixels at 96 dpi, 24 at 144, 32 at 192.
class TScaledIconStyle : public QProxyStyle {
 public:
  explicit TScaledIconStyle(int pixelsPerInch) : pixelsPerInch_(std::max(pixelsPerInch, 96)) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_SmallIconSize ? (value * pixelsPerInch_ + 48) / 96 : value;
  }

 private:
  int pixelsPerInch_;
};

// A thread for work that only gives a head start; none (and the work is
// done when first needed) where no thread can be had.
template <typename F>
std::jthread StartThread(F work) {
  try {
    return std::jthread(std::move(work));
  } catch (const std::system_error&) {
    return std::jthread();
  }
}

}  // namespace

TQtWindowSystem::TQtWindowSystem(const char* programName, IQtDisplayProtocol& protocol)
    : protocol_(protocol), map_(protocol) {
  argv_[0] = const_cast<char*>(programName);
  argv_[1] = nullptr;
  {
    TScopedEnvironment environment;
    // Capture, monitors and cursor are the protocol's: Qt must draw there too.
    environment.Set("QT_QPA_PLATFORM", protocol.QtPlatformName());
    for (const auto& [name, value] : protocol.QtEnvironment()) environment.Set(name, value);
    environment.Set("QT_ENABLE_HIGHDPI_SCALING", "0");
    environment.Set("QT_SCALE_FACTOR", "1");
    environment.Unset("QT_SCREEN_SCALE_FACTORS");
    environment.Unset("QT_AUTO_SCREEN_SCALE_FACTOR");
    environment.Unset("QT_USE_PHYSICAL_DPI");
    // Fontconfig reads its configuration and font caches while Qt starts,
    // which needs no fonts. It reads the environment too, so the thread
    // runs only between our changes to it: started after them, joined
    // before they are undone (setenv may move the table getenv walks).
    std::jthread fontConfig = StartThread([] { FcInit(); });
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The installed desktop entry's name: a Wayland compositor finds the
    // program's name and icon by it (X11 desktops by the window class).
    QGuiApplication::setDesktopFileName(QStringLiteral("de.ostrowerk.framlet"));
    application_ = std::make_unique<QApplication>(argc_, argv_);
    protocol.SettleQtIntegration();
    if (fontConfig.joinable()) fontConfig.join();
  }
  // Once Qt is up, Qt's font database (thread-safe) is filled on a thread:
  // the first text measured, long before the frozen desktop is shown, then
  // does not wait for it.
  fontWarmUp_ = StartThread([] {
    try {
      (void)FontFor(TFontDesc{});
    } catch (const std::exception&) {
      // Only a head start: the first text measured fills the database then.
    }
  });
  application_->setQuitOnLastWindowClosed(false);
  InstallToolkitTranslations(*application_, QLocale::system());
  // Qt's scaling is off, so the style's small icons (menu pictures) follow
  // the desktop's font resolution here.
  application_->setStyle(new TScaledIconStyle(ScreenPixelsPerInch()));
  hint_ = std::make_unique<TQtHintWindow>();
  terminationSignals_ = std::make_unique<TQtTerminationSignals>([this] {
    // A menu's or a dialog's own loop would hold the end back.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    Terminate();
  });
  QObject::connect(application_.get(), &QGuiApplication::applicationStateChanged, application_.get(),
                   [this](Qt::ApplicationState state) {
                     if (!applicationEvents_) return;
                     if (state == Qt::ApplicationActive) {
                       applicationEvents_->PeerApplicationActivate();
                     } else {
                       applicationEvents_->PeerApplicationDeactivate();
                     }
                   });
}

void TQtWindowSystem::EndProcess(int status) {
  if (fontWarmUp_.joinable()) fontWarmUp_.join();
  terminationSignals_.reset();  // raises a signal that asked for the end
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  // What the exit's leak check would have said: what is still alive is
  // reachable, only what was lost is reported.
  __lsan_do_leak_check();
#endif
  std::_Exit(status);
}

TQtWindowSystem::~TQtWindowSystem() {
  if (fontWarmUp_.joinable()) fontWarmUp_.join();
  // The program is through: a signal that asked for its end now ends it.
  terminationSignals_.reset();
  timers_.clear();
  hint_.reset();
  if (overrideCursor_) QGuiApplication::restoreOverrideCursor();
  application_.reset();
}

std::unique_ptr<IWindowPeer> TQtWindowSystem::CreateWindowPeer(IWindowEvents& events) {
  return std::make_unique<TQtWindowPeer>(*this, events);
}

void TQtWindowSystem::PeerCreated(TQtWindowPeer* peer) { peers_.push_back(peer); }

void TQtWindowSystem::PeerDestroyed(TQtWindowPeer* peer) {
  std::erase(peers_, peer);
  for (TQtWindowPeer* other : peers_) {
    if (other->Owner() == peer) other->SetOwner(nullptr);
  }
}

void TQtWindowSystem::StackOwnedAbove(TQtWindowPeer* owner) {
  for (TQtWindowPeer* peer : peers_) {
    if (peer->Owner() == owner && peer->Visible()) peer->StackAboveOwner();
  }
}

void TQtWindowSystem::SetApplicationEvents(IApplicationEvents* events) { applicationEvents_ = events; }

void TQtWindowSystem::SetApplicationTitle(const std::string& title) {
  // The name, not the display name: Qt would append that to every caption.
  QGuiApplication::setApplicationName(QString::fromStdString(title));
}

void TQtWindowSystem::SetApplicationCursor(TCursor cursor) {
  // One override at most; Qt shows it over every window at once.
  if (overrideCursor_) {
    QGuiApplication::restoreOverrideCursor();
    overrideCursor_ = false;
  }
  if (cursor == TCursor::crDefault) return;
  QGuiApplication::setOverrideCursor(QCursor(CursorShapeFor(cursor)));
  overrideCursor_ = true;
}

int TQtWindowSystem::PixelsPerInch() const { return ScreenPixelsPerInch(); }

TSize TQtWindowSystem::TextExtent(const TFontDesc& font, const std::string& text) {
  const QFontMetrics metrics(FontFor(font));
  return TSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void TQtWindowSystem::ShowHintWindow(const std::string& text, TPoint screen) {
  // The hint is placed in Qt's coordinates, kept on the screen it is on.
  const QPoint at = map_.ToQt(screen);
  hint_->ShowText(text, TPoint{at.x(), at.y()});
}

void TQtWindowSystem::HideHintWindow() { hint_->hide(); }

TTimerId TQtWindowSystem::SetTimer(unsigned intervalMs, std::function<void()> onTimer) {
  const TTimerId id = nextTimer_++;
  auto timer = std::make_unique<QTimer>();
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(int(std::max(intervalMs, 10u)));  // the system's minimum, as on Windows
  QTimer* raw = timer.get();
  QObject::connect(raw, &QTimer::timeout, raw, [onTimer = std::move(onTimer)] {
    // A copy: the callback may kill its own timer, and with it this lambda.
    const std::function<void()> callback = onTimer;
    callback();
  });
  timer->start();
  timers_[id] = std::move(timer);
  return id;
}

void TQtWindowSystem::KillTimer(TTimerId id) {
  auto found = timers_.find(id);
  if (found == timers_.end()) return;
  // The timer may be the one whose callback is running: deleted once it returns.
  QTimer* timer = found->second.release();
  timers_.erase(found);
  timer->stop();
  timer->deleteLater();
}

void TQtWindowSystem::Run() {
  while (!terminated_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }
}

void TQtWindowSystem::ProcessMessages() {
  if (terminated_) return;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TQtWindowSystem::ProcessMessagesFor(unsigned ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  // Wakes the wait below when the time is up.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(int(ms));
  do {
    ProcessMessages();
    if (terminated_ || elapsed.elapsed() >= qint64(ms)) break;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  } while (!terminated_ && elapsed.elapsed() < qint64(ms));
}

void TQtWindowSystem::RunBesideLoop(const std::vector<std::function<void()>>& jobs,
                                    const std::function<void()>& meanwhile) {
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t running = jobs.size();
  std::exception_ptr failure;
  {
    std::vector<std::jthread> threads;
    threads.reserve(jobs.size());
    for (const std::function<void()>& job : jobs) {
      threads.emplace_back([&, job] {
        job();
        const std::lock_guard<std::mutex> lock(mutex);
        --running;
        ended.notify_all();
      });
    }
    try {
      meanwhile();
    } catch (...) {
      failure = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(mutex);
    while (running > 0) {
      // Paints only, about every frame, until the last job has ended.
      if (ended.wait_for(lock, std::chrono::milliseconds(15), [&] { return running == 0; })) break;
      lock.unlock();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
      lock.lock();
    }
  }  // the threads are joined here
  if (failure) std::rethrow_exception(failure);
}

void TQtWindowSystem::Terminate() {
  // A quit message: it takes effect when the loop next handles its messages.
  QMetaObject::invokeMethod(
      application_.get(),
      [this] {
        terminated_ = true;
        if (loop_) loop_->quit();
      },
      Qt::QueuedConnection);
}
