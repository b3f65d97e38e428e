#include "platform/linux/services/LinuxSound.h"

#include <fstream>
#include <iterator>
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

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>());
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
