#include "surface/RegionDelivery.h"

#include <new>
#include <optional>
#include <vector>

#include "codecs/gif/GifImage.h"
#include "codecs/output/JpegImage.h"
#include "codecs/png/PngImage.h"
#include "codecs/region/RegionEncoders.h"
#include "gfx/Canvas.h"
#include "magnifier/ClipboardPut.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWrite.h"
#include "platform/Sound.h"
#include "surface/PictureNumbering.h"

namespace {

constexpr unsigned ErrorBox = MessageBoxFlags::Ok | MessageBoxFlags::IconError;

void BeepRegionCopied(ISound& sound) { sound.Beep(500, 2); }

// The selected file types in the order a grab writes them.
std::vector<TOutputFormat> SelectedFormats(const TFileTargets& files) {
  std::vector<TOutputFormat> formats;
  if (files.Bmp) formats.push_back(TOutputFormat::Bmp);
  if (files.Gif) formats.push_back(TOutputFormat::Gif);
  if (files.Jpg) formats.push_back(TOutputFormat::Jpg);
  if (files.Png) formats.push_back(TOutputFormat::Png);
  return formats;
}
void BeepFilesSaved(ISound& sound) { sound.Beep(2000, 1); }

// Runs one file's writer; any failure becomes the "could not be saved"
// message for that file and the grab goes on with the next one.
template <typename Write>
void WriteInTrap(const std::string& base, const char* extension, const TDeliveryOptions& options,
                 const TDeliveryServices& services, Write&& write) {
  const std::string path = base + extension;
  const auto show = [&](const std::string& cause) {
    services.MessageBox.Show(SaveErrorText(base, extension, options.Texts, cause),
                             options.Texts.ErrorCaption, ErrorBox);
  };
  try {
    // A picture gets its name only when complete, and never replaces one.
    WriteFileWhole(services.FileSystem, path, /*replaceExisting=*/false,
                   [&](TStream& stream) { write(stream); });
  } catch (const EStreamError& error) {
    show(options.Texts.CauseTexts[std::size_t(error.Cause())]);
  } catch (const EOutOfMemory&) {
    show(options.Texts.OutOfMemoryText);
  } catch (const std::bad_alloc&) {
    show(options.Texts.OutOfMemoryText);
  } catch (...) {
    show({});
  }
}

void WriteFiles(TRegionOutputs& outputs, const TDeliveryOptions& options,
                const TDeliveryServices& services) {
  const TFileTargets& files = options.Files;
  IFileSystem& fs = services.FileSystem;
  const std::string& folder = options.PictureFilePath;
  if (!fs.DirectoryExists(folder) && !fs.ForceDirectories(folder)) {
    services.MessageBox.Show(folder + "\r" + options.Texts.CouldNotCreateText,
                             options.Texts.ErrorCaption, ErrorBox);
    return;
  }

  TBitmap& region = outputs.RegionBitmap;
  const bool hourglass = NeedsHourglass(std::int64_t(region.Width()) * region.Height(), files);
  if (hourglass && services.SetHourglass) services.SetHourglass(true);

  const std::optional<std::string> free =
      FirstFreeBaseName(folder, [&](const std::string& path) { return fs.FileExists(path); });
  if (!free) {
    if (hourglass && services.SetHourglass) services.SetHourglass(false);
    services.MessageBox.Show(folder + "\r" + options.Texts.NoFreeNumberText,
                             options.Texts.ErrorCaption, ErrorBox);
    return;
  }
  const std::string& base = *free;
  const TRegionEncoders encoders{*outputs.GifImage, *outputs.JpegImage, *outputs.PngObject};
  for (TOutputFormat format : SelectedFormats(files)) {
    // The GIF output leaves the region bitmap at 24 bits for the rest of the
    // run.
    WriteInTrap(base, ExtensionOf(format), options, services,
                [&](TStream& stream) { SaveRegion(format, region, encoders, stream); });
  }

  if (hourglass) {
    if (services.SetHourglass) services.SetHourglass(false);
    if (options.SoundOn) BeepFilesSaved(services.Sound);
  }
}

}  // namespace

TRegionOutputs::TRegionOutputs()
    : GifImage(std::make_unique<TGIFImage>()),
      JpegImage(std::make_unique<TJPEGImage>()),
      PngObject(std::make_unique<TPNGObject>()) {}

TRegionOutputs::~TRegionOutputs() = default;

void TRegionOutputs::ReleaseEncoders() {
  PngObject.reset();
  JpegImage.reset();
  GifImage.reset();
}

std::string SaveErrorText(const std::string& base, const std::string& extension,
                          const TDeliveryTexts& texts, const std::string& cause) {
  std::string text = base + extension + "\r" + texts.CouldNotSaveText;
  if (!cause.empty()) text += "\r" + cause;
  return text;
}

TDeliveryTexts DeliveryTextsIn(UiLanguage language) {
  TDeliveryTexts texts{std::string(ErrorCaption[language]),
                       std::string(CouldNotCreateText[language]),
                       std::string(CouldNotSaveText[language]),
                       std::string(NoFreeNumberText[language]),
                       {},
                       std::string(OutOfMemoryText[language])};
  for (std::size_t cause = 0; cause < texts.CauseTexts.size(); ++cause)
    texts.CauseTexts[cause] = FileErrorCauseText(TFileErrorCause(cause), language);
  return texts;
}

TDeliveryResult DeliverRegion(TRegionOutputs& outputs, const TBitmap& snapshot, const TRect& band,
                              const TDeliveryOptions& options, const TDeliveryServices& services) {
  if (!options.CopyToClipboard && !options.Files.Any()) return TDeliveryResult::NoTarget;
  const int w = band.Right - band.Left;
  const int h = band.Bottom - band.Top;
  if (w < 2 || h < 2) return TDeliveryResult::TooSmall;

  TBitmap& region = outputs.RegionBitmap;
  region.SetSize(w, h);
  region.Canvas().BitBlt(0, 0, w, h, snapshot, band.Left, band.Top);

  if (options.CopyToClipboard) {
    // A busy clipboard is reported, but the files of this grab are still
    // written.
    try {
      PutBitmapOnClipboard(services.Clipboard, services.Clock, region);
    } catch (const EClipboardError& error) {
      if (services.ShowException) services.ShowException(error);
    }
  }
  if (options.SoundOn) BeepRegionCopied(services.Sound);
  if (options.Files.Any()) WriteFiles(outputs, options, services);
  return TDeliveryResult::Delivered;
}
