// Beeps reach PlaySound as the tone's wave in memory, the path .wav files
// take (Wine's Beep is silent); sound files keep their own call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ToneWave.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32System.h"

#include <mmsystem.h>

namespace {

struct TPlayed {
  std::vector<std::uint8_t> Wave;
  std::wstring File;
  std::uint32_t Flags = 0;
};

TEST(Win32Sound, BeepsPlayTheTonesWaveAndFilesTheirName) {
  std::vector<TPlayed> played;
  TWin32Sound sound([&](const void* what, std::uint32_t flags) {
    TPlayed call;
    call.Flags = flags;
    if (flags & SND_MEMORY) {
      // A RIFF file's size field counts what follows its first 8 bytes.
      const auto* bytes = static_cast<const std::uint8_t*>(what);
      std::uint32_t size = 0;
      std::memcpy(&size, bytes + 4, 4);
      call.Wave.assign(bytes, bytes + 8 + size);
    } else {
      call.File = static_cast<const wchar_t*>(what);
    }
    played.push_back(std::move(call));
    return true;
  });
  sound.Beep(1200, 200);
  sound.Beep(500, 2);
  EXPECT_TRUE(sound.PlaySoundFile("C:\\Sounds\\Gl\xC3\xB6" "ckchen.wav"));

  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].Wave, ToneWave(1200, 200));
  EXPECT_EQ(played[1].Wave, ToneWave(500, 2));
  for (int i : {0, 1}) EXPECT_EQ(played[i].Flags, DWORD(SND_MEMORY | SND_SYNC | SND_NODEFAULT));
  EXPECT_EQ(played[2].File, L"C:\\Sounds\\Gl\u00F6ckchen.wav");
  EXPECT_EQ(played[2].Flags, DWORD(SND_SYNC));
}

}  // namespace
