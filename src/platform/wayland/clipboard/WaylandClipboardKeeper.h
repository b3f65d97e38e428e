#pragma once
// The owner side of the Wayland selection for one picture, through
// data-control: a source offering image/png and image/bmp set as the seat's
// selection, serving any number of pastes at once until another program
// takes the clipboard (the source is cancelled) or the compositor ends.
// The keeper process (keeper/WaylandKeeperMain.cpp) runs it.
//
// One event loop (poll) serves the compositor's socket and every paste's
// pipe, each set non-blocking: a paste is written as far as its reader
// takes it, so a slow or stalled reader never holds up another paste or the
// take-over. Both files are made from the start (TKeeperPictures) and the
// selection is offered once the PNG is made.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/linux/services/KeeperPictures.h"
#include "platform/wayland/clipboard/DataControlConnection.h"

struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;

struct TKeeperLimits {
  // A paste whose reader takes no byte for this long is dropped.
  std::chrono::milliseconds StalledPaste{30000};
  // Once another program has the clipboard, pastes under way may go on for
  // this long; then the keeper ends.
  std::chrono::milliseconds AfterTakeOver{2000};
  // Pastes beyond this many at once are refused.
  std::size_t MaxPastes = 64;
  // Threads of the PNG encoder (0: one per core).
  unsigned EncoderThreads = 0;
};

class TWaylandClipboardKeeper {
 public:
  // Starts encoding `picture` at once.
  explicit TWaylandClipboardKeeper(TBitmap picture, TKeeperLimits limits = {});
  ~TWaylandClipboardKeeper();
  TWaylandClipboardKeeper(const TWaylandClipboardKeeper&) = delete;
  TWaylandClipboardKeeper& operator=(const TWaylandClipboardKeeper&) = delete;

  // Connects to the display `name` (nullptr: $WAYLAND_DISPLAY); false when
  // no compositor answers or it offers no data-control.
  bool Connect(const char* name = nullptr);
  // Sets the selection to the picture once its PNG is made, so that no
  // paste waits for the encoder; true once the compositor has it (a round
  // trip later) and nobody took it back meanwhile, false also when neither
  // file can be served.
  bool TakeSelection(std::chrono::milliseconds timeout = TDataControlConnection::kRoundTripTimeout);
  // Serves pastes until the selection is taken over (and the pastes under
  // way have finished, or AfterTakeOver has passed) or the compositor ends.
  void Run();

  // What the loop has seen, for tests and the log.
  struct TCounts {
    std::size_t Served = 0;    // pastes written whole
    std::size_t Refused = 0;   // unknown types, too many at once, failed files
    std::size_t Dropped = 0;   // stalled or failed readers
  };
  const TCounts& Counts() const { return counts_; }
  bool TakenOver() const { return cancelled_; }

 private:
  struct TPaste {
    int Fd = -1;
    const TGrowingFile* File = nullptr;
    std::size_t Position = 0;
    std::chrono::steady_clock::time_point LastProgress;
  };

  static void OnSend(void* data, zwlr_data_control_source_v1* source, const char* mimeType, int fd);
  static void OnCancelled(void* data, zwlr_data_control_source_v1* source);
  static void OnDataOffer(void* data, zwlr_data_control_device_v1* device,
                          zwlr_data_control_offer_v1* offer);
  static void OnSelection(void* data, zwlr_data_control_device_v1* device,
                          zwlr_data_control_offer_v1* offer);
  static void OnFinished(void* data, zwlr_data_control_device_v1* device);

  void StartPaste(const std::string& mimeType, int fd);
  // Writes what the pastes `waiting` (with the poll's `revents` of each)
  // can take; closes the finished, failed and stalled ones; then fills
  // `waiting` with the pastes that have bytes to write.
  void ServePastes(const std::vector<short>& revents, std::vector<std::size_t>& waiting);
  void ClosePaste(std::size_t index);
  void DropSource();
  void DropOffers();
  bool Finished(std::chrono::steady_clock::time_point now) const;

  TKeeperLimits limits_;
  std::unique_ptr<TKeeperPictures> pictures_;
  std::unique_ptr<TDataControlConnection> connection_;
  zwlr_data_control_device_v1* device_ = nullptr;
  zwlr_data_control_source_v1* source_ = nullptr;
  std::vector<zwlr_data_control_offer_v1*> offers_;  // introduced, their selection event to come
  std::vector<TPaste> pastes_;
  bool cancelled_ = false;
  std::chrono::steady_clock::time_point cancelledAt_;
  TCounts counts_;
};
