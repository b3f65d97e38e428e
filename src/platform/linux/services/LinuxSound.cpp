#include "platform/linux/services/LinuxSound.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/linux/services/ToneSamples.h"
#include "platform/linux/services/WavFile.h"

namespace {

struct TSimpleClose {
  void operator()(pa_simple* stream) const { pa_simple_free(stream); }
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
bool SoundServerRuns(const std::string& application) {
  std::unique_ptr<pa_mainloop, decltype(&pa_mainloop_free)> loop(pa_mainloop_new(),
                                                                   &pa_mainloop_free);
  if (!loop) return false;
  std::unique_ptr<pa_context, decltype(&pa_context_unref)> context(
      pa_context_new(pa_mainloop_get_api(loop.get()), application.c_str()), &pa_context_unref);
  if (!context ||
      pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return false;
  for (;;) {
    const pa_context_state_t state = pa_context_get_state(context.get());
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop.get(), 1, nullptr) < 0) return false;
  }
  pa_context_disconnect(context.get());
  return true;
}

// Plays `size` bytes in `spec` and waits until the server has played them;
// false when no server takes the stream.
bool Play(const std::string& application, const char* what, const pa_sample_spec& spec,
          const void* data, std::size_t size) {
  if (!SoundServerRuns(application)) return false;
  int error = 0;
  TPlayback stream(pa_simple_new(nullptr, application.c_str(), PA_STREAM_PLAYBACK, nullptr, what,
                                 &spec, nullptr, nullptr, &error));
  if (!stream) return false;
  if (size > 0 && pa_simple_write(stream.get(), data, size, &error) < 0) return false;
  return pa_simple_drain(stream.get(), &error) >= 0;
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
  if (!pa_sample_spec_valid(&spec)) return false;
  return Play(applicationName_, "Sound", spec, bytes->data() + sound->DataOffset, sound->DataSize);
}
