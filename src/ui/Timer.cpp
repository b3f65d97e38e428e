#include "ui/Timer.h"

#include "gfx/Errors.h"
#include "ui/Application.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() { Stop(); }

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent onTimer) {
  onTimer_ = std::move(onTimer);
  UpdateTimer();
}

void TTimer::Stop() {
  if (timerId_ == 0) return;
  application_->Platform().Windows.KillTimer(timerId_);
  timerId_ = 0;
}

void TTimer::UpdateTimer() {
  Stop();
  if (!enabled_ || interval_ == 0 || !onTimer_) return;
  application_ = ApplicationOf();
  if (!application_) throw Exception("A timer runs only when its owner lies on a form");
  TApplication* application = application_;
  timerId_ = application->Platform().Windows.SetTimer(interval_, [this, application] {
    try {
      const TNotifyEvent handler = onTimer_;  // the handler may replace or destroy the timer
      if (handler) handler(this);
    } catch (...) {
      application->HandleException();
    }
  });
}
