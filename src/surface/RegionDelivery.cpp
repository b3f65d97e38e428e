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
void WriteFileJob(TFileJob& job, TBitmap& source, const std::string& base,
                  const TRegionEncoders& encoders, const TDeliveryTexts& texts,
                  IFileSystem& files) {
  try {
    // A picture gets its name only when complete, and never replaces one.
    WriteFileWhole(files, base + ExtensionOf(job.Format), /*replaceExisting=*/false,
                   [&](TStream& stream) { SaveRegion(job.Format, source, encoders, stream); });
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
      FirstFreeBaseName(folder, [&](const std::string& path) { return fs.FileExists(path); });
  if (!plan.Base) plan.Problem = folder + "\r" + options.Texts.NoFreeNumberText;
  return plan;
}

void RunOutputs(const std::vector<std::function<void()>>& jobs,
                const std::function<void()>& meanwhile, IWindowSystem* windows) {
  if (windows != nullptr) {
    windows->RunBesideLoop(jobs, meanwhile);
    return;
  }
  meanwhile();
  for (const std::function<void()>& job : jobs) job();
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

  const TFilePlan plan = PlanFiles(region, options, services.FileSystem);
  const TFileTargets files = plan.Base ? options.Files : TFileTargets{};

  // The GIF output converts the region to 24 bits, which the JPEG and PNG
  // outputs of this grab and every later grab receive; the clipboard and the
  // BMP file get it as grabbed. Converted before the outputs start, each
  // output only reads; the grabbed form is kept aside (the one extra copy)
  // only when the conversion changes it and someone needs it.
  std::optional<TBitmap> asGrabbed;
  if (files.Gif) {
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
    TBitmap* source = job.Format == TOutputFormat::Bmp ? &grabbed : &region;
    jobs.push_back([&job, source, &plan, &encoders, &options, &services] {
      WriteFileJob(job, *source, *plan.Base, encoders, options.Texts, services.FileSystem);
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
  RunOutputs(jobs, meanwhile, services.Windows);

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
