#pragma once
// TTimer: runs OnTimer every Interval milliseconds while Enabled, on the
// platform's event-loop timers. It needs an owner on a form (for the
// application); without an OnTimer handler it does not run.

#include "platform/WindowSystem.h"
#include "ui/Classes.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent onTimer);
  bool Running() const { return timerId_ != 0; }

 private:
  void UpdateTimer();
  void Stop();

  unsigned interval_ = 1000;
  bool enabled_ = true;
  TNotifyEvent onTimer_;
  TTimerId timerId_ = 0;
  TApplication* application_ = nullptr;
};
