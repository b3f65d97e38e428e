#include "platform/linux/services/LinuxSound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/ToneSamples.h"
#include "platform/linux/services/PulseLibrary.h"
#include "platform/linux/services/WavFile.h"

namespace {

struct TSimpleClose {
  void operator()(pa_simple* stream) const { PulseFunctions()->SimpleFree(stream); }
};
using TPlayback = std::unique_ptr<pa_simple, TSimpleClose>;

pa_sample_format_t PulseFormatOf(TWavSampleFormat format) {
  switch (format) {
    case TWavSampleFormat::Unsigned8: return PA_SAMPLE_U8;
    case TWavSampleFormat::Signed16: return PA_SAMPLE_S16LE;
    case TWavSampleFormat::Signed24: return PA_SAMPLE_S24LE;
    case TWavSampleFormat::Signed32: return PA_SAMPLE_S32LE;
    case TWavSampleFormat::Float32: return PA_SAMPLE_FLOAT32LE;
    case TWavSampleFormat::ALaw: return PA_SAMPLE_ALAW;
    case TWavSampleFormat::MuLaw: return PA_SAMPLE_ULAW;
  }
  return PA_SAMPLE_INVALID;
}

// Whether a sound server answers. The simple API would start one of its
// own when none runs (autospawn), leaving a daemon behind the program; a
// context asked not to do that tells first.
bool SoundServerRuns(const TPulseFunctions& pulse, const std::string& application) {
  std::unique_ptr<pa_mainloop, decltype(pulse.MainloopFree)> loop(pulse.MainloopNew(),
                                                                   pulse.MainloopFree);
  if (!loop) return false;
  std::unique_ptr<pa_context, decltype(pulse.ContextUnref)> context(
      pulse.ContextNew(pulse.MainloopGetApi(loop.get()), application.c_str()), pulse.ContextUnref);
  if (!context ||
      pulse.ContextConnect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return false;
  for (;;) {
    const pa_context_state_t state = pulse.ContextGetState(context.get());
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state) || pulse.MainloopIterate(loop.get(), 1, nullptr) < 0) return false;
  }
  pulse.ContextDisconnect(context.get());
  return true;
}

// Plays `size` bytes in `spec` and waits until the server has played them;
// false when no server takes the stream.
bool Play(const std::string& application, const char* what, const pa_sample_spec& spec,
          const void* data, std::size_t size) {
  const TPulseFunctions* pulse = PulseFunctions();
  if (!pulse || !SoundServerRuns(*pulse, application)) return false;
  int error = 0;
  TPlayback stream(pulse->SimpleNew(nullptr, application.c_str(), PA_STREAM_PLAYBACK, nullptr, what,
                                 &spec, nullptr, nullptr, &error));
  if (!stream) return false;
  if (size > 0 && pulse->SimpleWrite(stream.get(), data, size, &error) < 0) return false;
  return pulse->SimpleDrain(stream.get(), &error) >= 0;
}

// A regular file's bytes; nothing for anything else. A pipe named like a
// sound would block open(2) until a writer came (O_NONBLOCK), and the
// kind is checked before any byte is read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::vector<std::uint8_t>> bytes;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.emplace();
    std::uint8_t buffer[65536];
    for (;;) {
      const ssize_t got = read(descriptor, buffer, sizeof buffer);
      if (got > 0) {
        bytes->insert(bytes->end(), buffer, buffer + got);
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        bytes.reset();
        break;
      }
    }
  }
  close(descriptor);
  return bytes;
}

}  // namespace

TLinuxSound::TLinuxSound(std::string applicationName)
    : applicationName_(std::move(applicationName)) {}

void TLinuxSound::Beep(unsigned frequency, unsigned duration) {
  const std::vector<std::int16_t> samples = ToneSamples(frequency, duration);
  const pa_sample_spec spec{PA_SAMPLE_S16LE, ToneSampleRate, 1};
  Play(applicationName_, "Beep", spec, samples.data(), samples.size() * sizeof samples[0]);
}

bool TLinuxSound::PlaySoundFile(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) return false;
  const std::optional<TWavSound> sound = ParseWav(*bytes);
  if (!sound) return false;
  const pa_sample_spec spec{PulseFormatOf(sound->Format), sound->Rate,
                            std::uint8_t(sound->Channels)};
  const TPulseFunctions* pulse = PulseFunctions();
  if (!pulse || !pulse->SampleSpecValid(&spec)) return false;
  return Play(applicationName_, "Sound", spec, bytes->data() + sound->DataOffset, sound->DataSize);
}
