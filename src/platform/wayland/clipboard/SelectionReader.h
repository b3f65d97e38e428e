#pragma once
// The seat's current selection read through data-control: the MIME types
// its owner offers and the bytes of one of them, through a pipe the owner
// writes into. Every wait is bounded.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/wayland/clipboard/DataControlConnection.h"

struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;

struct TSelectionReadLimits {
  // The owner must send something at least this often...
  std::chrono::milliseconds Idle{3000};
  // ...and everything within this.
  std::chrono::milliseconds Total{30000};
  // More is not read (a picture of 2 GiB is beyond any bitmap).
  std::size_t MaxBytes = std::size_t(1) << 31;
};

class TSelectionReader {
 public:
  // Gets the seat's data device and waits, at most `timeout`, for the
  // compositor to tell the current selection. `connection` must offer
  // data-control and outlive the reader.
  TSelectionReader(TDataControlConnection& connection,
                   std::chrono::milliseconds timeout = TDataControlConnection::kRoundTripTimeout);
  ~TSelectionReader();
  TSelectionReader(const TSelectionReader&) = delete;
  TSelectionReader& operator=(const TSelectionReader&) = delete;

  // The compositor told the selection in time (it may be empty).
  bool Ready() const { return ready_; }
  // The MIME types of the current selection, in the owner's order; empty
  // when nothing is selected.
  const std::vector<std::string>& MimeTypes() const;
  bool Offers(const std::string& mimeType) const;

  // Asks the owner for the selection as `mimeType` (offered or not) and
  // returns the read end of the pipe it writes into (close-on-exec, the
  // caller's to close), or -1 when there is no selection or no pipe.
  int Receive(const std::string& mimeType);
  // The whole of it: nothing when `mimeType` is not offered, the owner
  // stays silent for longer than `limits.Idle`, takes longer than
  // `limits.Total` or sends more than `limits.MaxBytes`.
  std::optional<std::vector<std::uint8_t>> Read(const std::string& mimeType,
                                                const TSelectionReadLimits& limits = {});

 private:
  struct TOffer {
    zwlr_data_control_offer_v1* Proxy = nullptr;
    std::vector<std::string> MimeTypes;
  };
  static void OnDataOffer(void* data, zwlr_data_control_device_v1* device,
                          zwlr_data_control_offer_v1* offer);
  static void OnSelection(void* data, zwlr_data_control_device_v1* device,
                          zwlr_data_control_offer_v1* offer);
  static void OnFinished(void* data, zwlr_data_control_device_v1* device);
  static void OnOfferMimeType(void* data, zwlr_data_control_offer_v1* offer, const char* mimeType);
  void DropOffersBut(zwlr_data_control_offer_v1* keep);

  TDataControlConnection& connection_;
  zwlr_data_control_device_v1* device_ = nullptr;
  std::vector<TOffer*> offers_;  // introduced, not yet dropped
  TOffer* selection_ = nullptr;
  bool ready_ = false;
};
