// Sounds through a real PulseAudio server: one of the test's own with a
// null sink, whose monitor parec records, so the played tone's pitch and
// length can be measured.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <numbers>
#include <thread>

#include "XServer.h"
#include "platform/linux/services/LinuxSound.h"
#include "platform/linux/services/WavFile.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr unsigned RecordRate = 48000;

pid_t Start(const std::vector<std::string>& argv, const std::string& outputPath = "/dev/null") {
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return child;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// What the recording holds: where the sound is and its pitch.
struct TMeasuredTone {
  double LengthMs = 0;
  double FrequencyHz = 0;
};

TMeasuredTone Measure(const std::vector<std::int16_t>& samples) {
  constexpr int Threshold = 800;
  std::size_t first = samples.size(), last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > Threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  if (first >= last) return {};
  // Sign changes from negative to non-negative, one per period.
  int rising = 0;
  std::size_t firstRise = 0, lastRise = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (rising == 0) firstRise = i;
      lastRise = i;
      ++rising;
    }
  }
  TMeasuredTone tone;
  tone.LengthMs = double(last - first) * 1000.0 / RecordRate;
  if (rising > 1) tone.FrequencyHz = double(rising - 1) * RecordRate / double(lastRise - firstRise);
  return tone;
}

class LinuxSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("framlet-sound-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    const std::string socket = (folder_ / "native").string();
    setenv("HOME", folder_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    // Without rewinds: a new stream is otherwise mixed into audio the sink
    // already rendered, which its monitor has recorded by then, so the
    // recording would lack the first milliseconds that a card plays.
    server_ = Start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                     "--use-pid-file=no", "--disable-shm=yes", "-L",
                     "module-null-sink sink_name=recorded rate=48000 channels=1 norewinds=1", "-L",
                     "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(socket)) << "pulseaudio did not start";
  }
  void TearDown() override {
    Stop(server_);
    unsetenv("PULSE_SERVER");
    fs::remove_all(folder_);
  }

  // Records the null sink while `play` runs.
  std::vector<std::int16_t> Record(const std::function<void()>& play) {
    const std::string path = (folder_ / "recorded.raw").string();
    const pid_t recorder = Start({"parec", "-d", "recorded.monitor", "--format=s16le",
                                  "--rate=48000", "--channels=1", "--latency-msec=10"},
                                 path);
    std::this_thread::sleep_for(500ms);
    play();
    std::this_thread::sleep_for(500ms);
    Stop(recorder);
    const std::string bytes = ReadWholeFile(path);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  fs::path folder_;
  pid_t server_ = -1;
  TLinuxSound sound_;
};

TEST_F(LinuxSoundTest, BeepsAreTonesOfTheirPitchAndLength) {
  struct Case {
    unsigned Frequency;
    unsigned Duration;
  };
  // The countdown tick, the snapshot beep and a longer low tone.
  for (const Case c : {Case{1000, 100}, Case{1200, 200}, Case{440, 300}}) {
    SCOPED_TRACE(testing::Message() << c.Frequency << " Hz, " << c.Duration << " ms");
    std::chrono::steady_clock::duration took{};
    const TMeasuredTone tone = Measure(Record([&] {
      const auto start = std::chrono::steady_clock::now();
      sound_.Beep(c.Frequency, c.Duration);
      took = std::chrono::steady_clock::now() - start;
    }));
    EXPECT_NEAR(tone.FrequencyHz, c.Frequency, c.Frequency * 0.02);
    EXPECT_NEAR(tone.LengthMs, c.Duration, 10);
    // Synchronous: it returns once the tone has been played.
    EXPECT_GE(took, std::chrono::milliseconds(c.Duration));
  }
}

TEST_F(LinuxSoundTest, ShortClicksAreHeard) {
  // The grab's 500 Hz for 2 ms and the save's 2000 Hz for 1 ms.
  for (unsigned frequency : {500u, 2000u}) {
    const TMeasuredTone tone = Measure(Record([&] { sound_.Beep(frequency, frequency == 500 ? 2 : 1); }));
    EXPECT_GT(tone.LengthMs, 0.2) << frequency;
    EXPECT_LT(tone.LengthMs, 3) << frequency;
  }
}

std::vector<std::uint8_t> WavOfTone(unsigned rate, unsigned channels, unsigned frequency,
                                    unsigned durationMs) {
  const unsigned frames = rate * durationMs / 1000;
  std::vector<std::uint8_t> bytes;
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> 8 * i)); };
  auto put16 = [&](std::uint16_t v) { bytes.push_back(std::uint8_t(v)); bytes.push_back(std::uint8_t(v >> 8)); };
  const std::uint32_t dataSize = frames * channels * 2;
  bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
  put32(36 + dataSize);
  bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(std::uint16_t(channels));
  put32(rate);
  put32(rate * channels * 2);
  put16(std::uint16_t(channels * 2));
  put16(16);
  bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
  put32(dataSize);
  for (unsigned i = 0; i < frames; ++i) {
    const auto value =
        std::int16_t(std::lround(12000 * std::sin(2 * std::numbers::pi * frequency * i / rate)));
    for (unsigned c = 0; c < channels; ++c) put16(std::uint16_t(value));
  }
  return bytes;
}

TEST_F(LinuxSoundTest, WavFilePlaysAtItsOwnRate) {
  const fs::path path = folder_ / "Snapshot.wav";
  const std::vector<std::uint8_t> wav = WavOfTone(22050, 2, 660, 250);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  bool played = false;
  const TMeasuredTone tone = Measure(Record([&] { played = sound_.PlaySoundFile(path.string()); }));
  EXPECT_TRUE(played);
  EXPECT_NEAR(tone.FrequencyHz, 660, 660 * 0.02);
  EXPECT_NEAR(tone.LengthMs, 250, 15);

  EXPECT_FALSE(sound_.PlaySoundFile((folder_ / "missing.wav").string()));
  const fs::path text = folder_ / "text.wav";
  std::ofstream(text) << "not a sound";
  EXPECT_FALSE(sound_.PlaySoundFile(text.string()));
  // A pipe named like a sound is refused at once, not waited on.
  const fs::path pipe = folder_ / "pipe.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(sound_.PlaySoundFile(pipe.string()));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

TEST(LinuxSoundWithoutServer, IsSilentStartsNoServerAndReportsTheFile) {
  const fs::path home = fs::temp_directory_path() / ("framlet-nosound-" + std::to_string(getpid()));
  fs::create_directories(home);
  // No server anywhere: libpulse would look in XDG_RUNTIME_DIR and could
  // start one there.
  unsetenv("PULSE_SERVER");
  const char* display = getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  unsetenv("DISPLAY");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  TLinuxSound sound;
  const auto start = std::chrono::steady_clock::now();
  sound.Beep(1000, 100);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  const std::vector<std::uint8_t> wav = WavOfTone(8000, 1, 440, 50);
  const fs::path path = home / "a.wav";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  EXPECT_FALSE(sound.PlaySoundFile(path.string()));
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(fs::exists(home / "pulse" / "native")) << "a sound server was started";
  if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
  fs::remove_all(home);
}

TEST(WavFile, FormatsAndDamagedFiles) {
  std::vector<std::uint8_t> pcm = WavOfTone(44100, 2, 440, 10);
  struct Case {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    bool Playable;
    std::size_t DataSize;
  };
  const auto changed = [&pcm](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = pcm;
    std::fill_n(bytes.begin() + std::ptrdiff_t(at), 1, value);
    return bytes;
  };
  std::vector<std::uint8_t> truncated(pcm.begin(), pcm.end() - 3);  // cut inside a frame
  const std::vector<std::uint8_t> notRiff = changed(0, 'X');
  const std::vector<std::uint8_t> eightBit = changed(34, 12);  // 12 bits per sample: no such format
  const Case cases[] = {
      {"16-bit stereo", pcm, true, 441 * 4},
      {"truncated: whole frames only", truncated, true, 440 * 4},
      {"not RIFF", notRiff, false, 0},
      {"unknown depth", eightBit, false, 0},
      {"empty", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TWavSound> sound = ParseWav(c.Bytes);
    ASSERT_EQ(sound.has_value(), c.Playable);
    if (!sound) continue;
    EXPECT_EQ(sound->Rate, 44100u);
    EXPECT_EQ(sound->Channels, 2);
    EXPECT_EQ(sound->DataOffset, 44u);
    EXPECT_EQ(sound->DataSize, c.DataSize);
  }
}

}  // namespace
