#include "surface/RegionDelivery.h"

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "codecs/gif/GifImage.h"
#include "codecs/output/JpegImage.h"
#include "codecs/png/PngImage.h"
#include "codecs/region/RegionEncoders.h"
#include "gfx/Canvas.h"
#include "ui/ClipboardPut.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWrite.h"
#include "platform/Sound.h"
#include "platform/WindowSystem.h"
#include "surface/PictureNumbering.h"

namespace {

constexpr unsigned ErrorBox = MessageBoxFlags::Ok | MessageBoxFlags::IconError;

void BeepRegionCopied(ISound& sound) { sound.Beep(500, 2); }
void BeepFilesSaved(ISound& sound) { sound.Beep(2000, 1); }

// The selected file types in the order a grab writes them.
std::vector<TOutputFormat> SelectedFormats(const TFileTargets& files) {
  std::vector<TOutputFormat> formats;
  if (files.Bmp) formats.push_back(TOutputFormat::Bmp);
  if (files.Gif) formats.push_back(TOutputFormat::Gif);
  if (files.Jpg) formats.push_back(TOutputFormat::Jpg);
  if (files.Png) formats.push_back(TOutputFormat::Png);
  return formats;
}

// One file of the grab, written on a worker thread; what went wrong is kept
// for the user-interface thread to show.
struct TFileJob {
  TOutputFormat Format;
  bool Failed = false;
  bool DiskFull = false;
  std::string Cause;  // the message's last line; empty when unknown
};

// Writes one file in its own trap: any failure is recorded, the other files
// go on.
// `source` gives the bitmap to write; it is asked inside the trap, so a copy
// it makes that finds no memory fails only this file.
void WriteFileJob(TFileJob& job, const std::function<TBitmap&()>& source, const std::string& base,
                  const TRegionEncoders& encoders, const TDeliveryTexts& texts,
                  IFileSystem& files) {
  try {
    // A picture gets its name only when complete, and never replaces one.
    WriteFileWhole(files, base + ExtensionOf(job.Format), /*replaceExisting=*/false,
                   [&](TStream& stream) { SaveRegion(job.Format, source(), encoders, stream); });
    return;
  } catch (const EStreamError& error) {
    job.DiskFull = error.Cause() == TFileErrorCause::DiskFull;
    job.Cause = texts.CauseTexts[std::size_t(error.Cause())];
  } catch (const EOutOfMemory&) {
    job.Cause = texts.OutOfMemoryText;
  } catch (const std::bad_alloc&) {
    job.Cause = texts.OutOfMemoryText;
  } catch (...) {
  }
  job.Failed = true;
}

// What the files of a grab need before anything is written: a folder that
// exists and a free number. `Problem` is the message when there is none.
struct TFilePlan {
  std::optional<std::string> Base;
  std::optional<std::string> Problem;
  bool Hourglass = false;
};

TFilePlan PlanFiles(const TBitmap& region, const TDeliveryOptions& options, IFileSystem& fs) {
  TFilePlan plan;
  if (!options.Files.Any()) return plan;
  const std::string& folder = options.PictureFilePath;
  // Without a home there is no default folder (never the root, nor the
  // current folder, which may be anywhere).
  if (folder.empty()) {
    plan.Problem = options.Texts.NoPictureFolderText;
    return plan;
  }
  if (!fs.DirectoryExists(folder)) {
    const TFileErrorCause cause = fs.ForceDirectories(folder);
    if (cause != TFileErrorCause::None) {
      plan.Problem = folder + "\r" + options.Texts.CouldNotCreateText;
      const std::string& causeText = options.Texts.CauseTexts[std::size_t(cause)];
      if (!causeText.empty()) *plan.Problem += "\r" + causeText;
      return plan;
    }
  }
  plan.Hourglass = NeedsHourglass(std::int64_t(region.Width()) * region.Height(), options.Files);
  plan.Base =
      FirstFreeBaseName(folder, [&](const std::string& path) { return fs.EntryExists(path); });
  if (!plan.Base) plan.Problem = folder + "\r" + options.Texts.NoFreeNumberText;
  return plan;
}

// `first` (an index into `jobs`, or none) starts before the others: the
// output that takes longest, so that it does not also wait for the others'
// threads to be made (about a millisecond each under Wine).
void RunOutputs(const std::vector<std::function<void()>>& jobs,
                const std::function<void()>& meanwhile, IWindowSystem* windows,
                std::optional<std::size_t> first = std::nullopt) {
  if (windows != nullptr) {
    std::vector<std::function<void()>> started;
    if (first) started.push_back(jobs[*first]);
    for (std::size_t i = 0; i < jobs.size(); ++i)
      if (i != first) started.push_back(jobs[i]);
    windows->RunBesideLoop(started, meanwhile);
    return;
  }
  meanwhile();
  for (const std::function<void()>& job : jobs) job();
}

// The PNG output: on a screen's picture it compresses far longer than any
// other output takes.
std::optional<std::size_t> SlowestJob(const std::vector<TFileJob>& jobs) {
  for (std::size_t i = 0; i < jobs.size(); ++i)
    if (jobs[i].Format == TOutputFormat::Png) return i;
  return std::nullopt;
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
                       std::string(OutOfMemoryText[language]),
                       std::string(NoPictureFolderText[language])};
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

  const TFilePlan plan = PlanFiles(region, options, services.FileSystem);
  const TFileTargets files = plan.Base ? options.Files : TFileTargets{};

  // The GIF output converts the region to 24 bits, which the JPEG and PNG
  // outputs of this grab and every later grab receive; the clipboard and the
  // BMP file get it as grabbed. Where the JPEG and PNG outputs give the same
  // bytes from the region as grabbed (a 32-bit region), every output reads it
  // so, and the GIF output converts a copy of its own beside the others (the
  // one extra copy), which then becomes the region: converting first would
  // hold every file back, the last one included. Otherwise the region is
  // converted before the outputs start, each output only reads, and the
  // grabbed form is kept aside only when someone needs it.
  const bool convertBeside = files.Gif && GifConvertsRegion(region) &&
                             GifConversionKeepsJpegAndPng(region);
  std::optional<TBitmap> asGrabbed;
  std::optional<TBitmap> forGif;
  if (files.Gif && !convertBeside) {
    if (GifConvertsRegion(region) && (files.Bmp || options.CopyToClipboard))
      asGrabbed.emplace(region);
    ConvertRegionForGif(region);
  }
  TBitmap& grabbed = asGrabbed ? *asGrabbed : region;

  std::vector<TFileJob> fileJobs;
  for (TOutputFormat format : SelectedFormats(files))
    fileJobs.push_back(TFileJob{format, false, false, {}});
  const TRegionEncoders encoders{*outputs.GifImage, *outputs.JpegImage, *outputs.PngObject};
  std::vector<std::function<void()>> jobs;
  for (TFileJob& job : fileJobs) {
    const auto source = [&, format = job.Format]() -> TBitmap& {
      if (format == TOutputFormat::Bmp) return grabbed;
      if (format == TOutputFormat::Gif && convertBeside) {
        if (!forGif) forGif.emplace(ConvertedForGif(region));
        return *forGif;
      }
      return region;
    };
    jobs.push_back([&job, source, &plan, &encoders, &options, &services] {
      WriteFileJob(job, source, *plan.Base, encoders, options.Texts, services.FileSystem);
    });
  }

  // The clipboard on this thread while the files are written. A busy
  // clipboard is reported after them, but costs none of them.
  std::exception_ptr clipboardError;
  const auto meanwhile = [&] {
    if (options.CopyToClipboard) {
      try {
        PutBitmapOnClipboard(services.Clipboard, services.Clock, grabbed);
      } catch (const EClipboardError&) {
        clipboardError = std::current_exception();
      }
    }
    if (options.SoundOn) BeepRegionCopied(services.Sound);
    if (plan.Hourglass && services.SetHourglass) services.SetHourglass(true);
  };
  RunOutputs(jobs, meanwhile, services.Windows, SlowestJob(fileJobs));

  // Files written side by side share the disk: one that found it full may
  // fit once the temporary files of the others that failed are gone, as it
  // would have when the files were written one after another. So each of
  // them gets one more try, in file order, one at a time.
  if (fileJobs.size() > 1) {
    std::vector<TFileJob*> retries;
    for (TFileJob& job : fileJobs)
      if (job.DiskFull) retries.push_back(&job);
    if (!retries.empty()) {
      const auto retryInOrder = [&] {
        for (TFileJob* job : retries) {
          *job = TFileJob{job->Format, false, false, {}};
          jobs[std::size_t(job - fileJobs.data())]();
        }
      };
      RunOutputs({retryInOrder}, [] {}, services.Windows);
    }
  }

  // The region as the GIF output left it, for every later grab; where its
  // copy could not be made, converted in place now.
  if (convertBeside) {
    if (forGif)
      region = std::move(*forGif);
    else
      ConvertRegionForGif(region);
  }

  // What went wrong, in the order the steps come: the clipboard, the folder,
  // then each file.
  if (clipboardError && services.ShowException) {
    try {
      std::rethrow_exception(clipboardError);
    } catch (const std::exception& error) {
      services.ShowException(error);
    }
  }
  if (plan.Problem) services.MessageBox.Show(*plan.Problem, options.Texts.ErrorCaption, ErrorBox);
  for (const TFileJob& job : fileJobs) {
    if (!job.Failed) continue;
    services.MessageBox.Show(
        SaveErrorText(*plan.Base, ExtensionOf(job.Format), options.Texts, job.Cause),
        options.Texts.ErrorCaption, ErrorBox);
  }
  if (plan.Hourglass) {
    if (services.SetHourglass) services.SetHourglass(false);
    if (options.SoundOn && plan.Base) BeepFilesSaved(services.Sound);
  }
  return TDeliveryResult::Delivered;
}
