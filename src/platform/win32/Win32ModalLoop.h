#pragma once
// Marks the time the system's own modal loop runs: a popup menu being
// tracked, a message box, the folder browser, a window moved by its title
// bar. That loop owns the input; a
// timer handler that processes pending messages meanwhile (the magnifier's
// 10 ms tick) must not take the keys and clicks meant for it, or a menu
// misses the arrow key the user pressed.

class TWin32ModalLoop {
 public:
  TWin32ModalLoop() { ++depth_; }
  ~TWin32ModalLoop() { --depth_; }
  TWin32ModalLoop(const TWin32ModalLoop&) = delete;
  TWin32ModalLoop& operator=(const TWin32ModalLoop&) = delete;

  static bool Running() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;  // the one user-interface thread only
};
