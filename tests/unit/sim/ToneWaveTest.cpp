// The beep as a .wav file: what Framlet.exe plays through PlaySound is the
// tone the Linux face hands its sound server (ToneSamples at 48 kHz).

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/ToneSamples.h"
#include "platform/ToneWave.h"

namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + 4));
}

TEST(ToneWave, IsAPcmFileOfTheLinuxFacesSamples) {
  struct Case {
    unsigned Frequency;
    unsigned Duration;
    bool Audible;
  };
  // The countdown tick, the snapshot beep, the grab's and the save's clicks;
  // no pitch and one at half the rate are silence of their length.
  for (const Case c : {Case{1000, 100, true}, Case{1200, 200, true}, Case{500, 2, true},
                       Case{2000, 1, true}, Case{0, 50, false}, Case{24000, 10, false}}) {
    SCOPED_TRACE(testing::Message() << c.Frequency << " Hz, " << c.Duration << " ms");
    const std::vector<std::uint8_t> wave = ToneWave(c.Frequency, c.Duration);
    const std::vector<std::int16_t> samples = ToneSamples(c.Frequency, c.Duration);
    ASSERT_EQ(samples.size(), std::size_t(48) * c.Duration);
    ASSERT_EQ(wave.size(), 44 + 2 * samples.size());
    EXPECT_EQ(Tag(wave, 0), "RIFF");
    EXPECT_EQ(Read32(wave, 4), wave.size() - 8);
    EXPECT_EQ(Tag(wave, 8), "WAVE");
    EXPECT_EQ(Tag(wave, 12), "fmt ");
    EXPECT_EQ(Read32(wave, 16), 16u);
    EXPECT_EQ(Read16(wave, 20), 1u);  // PCM
    EXPECT_EQ(Read16(wave, 22), 1u);  // mono
    EXPECT_EQ(Read32(wave, 24), ToneSampleRate);
    EXPECT_EQ(Read32(wave, 28), 2 * ToneSampleRate);
    EXPECT_EQ(Read16(wave, 32), 2u);
    EXPECT_EQ(Read16(wave, 34), 16u);
    EXPECT_EQ(Tag(wave, 36), "data");
    EXPECT_EQ(Read32(wave, 40), 2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
      ASSERT_EQ(std::int16_t(Read16(wave, 44 + 2 * i)), samples[i]) << "sample " << i;

    // The tone itself: its pitch in rising zero crossings, its loudness.
    int rises = 0;
    int loudest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
      if (samples[i - 1] < 0 && samples[i] >= 0) ++rises;
      loudest = std::max(loudest, std::abs(int(samples[i])));
    }
    if (c.Audible) {
      EXPECT_NEAR(rises, double(c.Frequency) * c.Duration / 1000, 1.0);
      EXPECT_GT(loudest, 8000);
      EXPECT_LT(loudest, 16000);
      // Faded in and out, so even a click does not crack.
      EXPECT_LT(std::abs(int(samples.front())), 1000);
      EXPECT_LT(std::abs(int(samples.back())), 1000);
    } else {
      EXPECT_EQ(loudest, 0);
    }
  }
}

}  // namespace
