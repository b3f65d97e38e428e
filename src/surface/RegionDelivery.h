#pragma once
// Delivering a selected region: the clipboard, and in the picture folder
// under a new four-digit number the BMP, GIF, JPEG and PNG files, each
// written in its own error trap so that one failing file never costs the
// others. The files are written side by side on worker threads while the
// clipboard gets the region; their errors are shown afterwards, in file
// order.

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "gfx/Bitmap.h"
#include "gfx/Errors.h"
#include "gfx/Types.h"
#include "lang/LanguageTexts.h"
#include "surface/SaveEstimate.h"

class IClipboard;
class IClock;
class IFileSystem;
class IMessageBox;
class ISound;
class IWindowSystem;
class TGIFImage;
class TJPEGImage;
class TPNGObject;

// The bitmap every region is copied into and the three encoders, made once
// and reused for every grab.
struct TRegionOutputs {
  TRegionOutputs();
  ~TRegionOutputs();
  TRegionOutputs(const TRegionOutputs&) = delete;
  TRegionOutputs& operator=(const TRegionOutputs&) = delete;

  // Releases the encoders, PNG first, then JPEG, then GIF.
  void ReleaseEncoders();

  TBitmap RegionBitmap;
  std::unique_ptr<TGIFImage> GifImage;
  std::unique_ptr<TJPEGImage> JpegImage;
  std::unique_ptr<TPNGObject> PngObject;
};

struct TDeliveryTexts {
  std::string ErrorCaption;
  std::string CouldNotCreateText;
  std::string CouldNotSaveText;
  std::string NoFreeNumberText;
  // Why a file failed, by TFileErrorCause; empty where the cause is unknown.
  std::array<std::string, FileErrorCauseCount> CauseTexts;
  std::string OutOfMemoryText;
  std::string NoPictureFolderText;
};

// The texts of `language`.
TDeliveryTexts DeliveryTextsIn(UiLanguage language);

struct TDeliveryOptions {
  bool CopyToClipboard = false;
  TFileTargets Files;
  bool SoundOn = false;
  std::string PictureFilePath;  // ends with a backslash
  TDeliveryTexts Texts;
};

struct TDeliveryServices {
  IClipboard& Clipboard;
  IClock& Clock;
  ISound& Sound;
  IFileSystem& FileSystem;
  IMessageBox& MessageBox;
  // Shows or removes the hourglass over the picture and the whole program.
  std::function<void(bool hourglass)> SetHourglass;
  // The standard exception display, for a clipboard that cannot be used.
  std::function<void(const std::exception& error)> ShowException;
  // Runs the files' outputs on worker threads beside the clipboard; null:
  // one after another on this thread, after the clipboard.
  IWindowSystem* Windows = nullptr;
};

enum class TDeliveryResult {
  NoTarget,   // nothing selected: nothing delivered, the grab still ends normally
  TooSmall,   // narrower or lower than 2 pixels: nothing delivered, nothing more happens
  Delivered,  // delivered (some files may have failed and been reported)
};

// `band` is the selected rectangle (right and bottom exclusive) in snapshot
// coordinates; the band itself must already be erased from `snapshot`.
TDeliveryResult DeliverRegion(TRegionOutputs& outputs, const TBitmap& snapshot, const TRect& band,
                              const TDeliveryOptions& options, const TDeliveryServices& services);

// The message for one file of the grab with base name `base` that could not
// be saved: its full name, then CouldNotSaveText, then (when known) why.
std::string SaveErrorText(const std::string& base, const std::string& extension,
                          const TDeliveryTexts& texts, const std::string& cause = {});
