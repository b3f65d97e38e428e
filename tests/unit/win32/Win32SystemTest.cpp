// The system services of the Win32 backend against Wine's real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win32/Win32.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Text.h"

namespace {

TEST(Win32Text, Utf8AndUtf16RoundTrip) {
  const std::string text = "Bilder \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC \xF0\x9F\x93\xB7";  // äöü € camera
  const std::wstring wide = Utf8ToWide(text);
  EXPECT_EQ(wide, L"Bilder \u00E4\u00F6\u00FC \u20AC \U0001F4F7");
  EXPECT_EQ(WideToUtf8(wide), text);
  EXPECT_EQ(WideToUtf8(L""), "");
}

TEST(Win32Environment, TellsUndefinedFromEmptyAndReadsLongValues) {
  TWin32Environment environment;
  SetEnvironmentVariableW(L"FRAMLET_TEST_EMPTY", L"");
  const std::wstring longValue(300, L'x');  // longer than the first buffer
  SetEnvironmentVariableW(L"FRAMLET_TEST_LONG", longValue.c_str());
  SetEnvironmentVariableW(L"FRAMLET_TEST_UNICODE", L"C:\\Bilder\\\u00C4");
  EXPECT_EQ(environment.GetVariable("FRAMLET_TEST_UNDEFINED"), std::nullopt);
  EXPECT_EQ(environment.GetVariable("FRAMLET_TEST_EMPTY"), std::optional<std::string>(""));
  EXPECT_EQ(environment.GetVariable("FRAMLET_TEST_LONG"), std::optional<std::string>(std::string(300, 'x')));
  EXPECT_EQ(environment.GetVariable("FRAMLET_TEST_UNICODE"),
            std::optional<std::string>("C:\\Bilder\\\xC3\x84"));
}

TEST(Win32Locale, LanguageIsFourHexDigits) {
  const std::string language = TWin32Locale().UserDefaultLanguageText();
  ASSERT_EQ(language.size(), 4u);
  EXPECT_TRUE(std::all_of(language.begin(), language.end(), [](char c) { return std::isxdigit(c); }));
}

TEST(Win32Registry, ReadsStringsAndRefusesWhatIsNotThere) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\FramletTest", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t text[] = L"\"C:\\windows\\hh.exe\" \"%1\"";
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  const DWORD number = 7;
  RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(key);

  TWin32Registry registry;
  EXPECT_TRUE(registry.KeyExists(TRegistryRoot::CurrentUser, "\\Software\\FramletTest\\"));
  EXPECT_FALSE(registry.KeyExists(TRegistryRoot::CurrentUser, "\\Software\\FramletTest\\Missing"));
  EXPECT_EQ(registry.ReadString(TRegistryRoot::CurrentUser, "\\SOFTWARE\\framlettest", ""),
            std::optional<std::string>("\"C:\\windows\\hh.exe\" \"%1\""));
  EXPECT_EQ(registry.ReadString(TRegistryRoot::CurrentUser, "\\Software\\FramletTest", "Number"), std::nullopt);
  EXPECT_EQ(registry.ReadString(TRegistryRoot::CurrentUser, "\\Software\\FramletTest", "Missing"), std::nullopt);
  EXPECT_EQ(registry.ReadString(TRegistryRoot::LocalMachine, "\\Software\\FramletTest", ""), std::nullopt);
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\FramletTest");
}

class Win32FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    root_ = WideToUtf8(temp) + "framlet-fs-\xC3\xA4-" + std::to_string(GetCurrentProcessId());
  }
  void TearDown() override {
    for (const char* name : {"\\a\\b\\c\\one.wav", "\\a\\b\\c\\two.WAV", "\\a\\b\\c\\note.txt",
                             "\\a\\b\\c\\copy.wav", "\\a\\b\\c\\renamed.wav"})
      files_.RemoveFile(root_ + name);
    for (const char* name : {"\\a\\b\\c\\sub", "\\a\\b\\c", "\\a\\b", "\\a", ""})
      RemoveDirectoryW(Utf8ToWide(root_ + name).c_str());
  }
  void Write(const std::string& path, const char* text) {
    HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text, DWORD(std::strlen(text)), &written, nullptr);
    CloseHandle(file);
  }
  std::string root_;
  TWin32FileSystem files_;
};

TEST_F(Win32FileSystemTest, ForceDirectoriesCreatesEveryMissingParent) {
  const std::string folder = root_ + "\\a\\b\\c";
  EXPECT_FALSE(files_.DirectoryExists(folder));
  EXPECT_EQ(files_.ForceDirectories(folder + "\\"), TFileErrorCause::None);
  EXPECT_TRUE(files_.DirectoryExists(folder));
  EXPECT_EQ(files_.ForceDirectories(folder), TFileErrorCause::None);  // exists already
  EXPECT_FALSE(files_.FileExists(folder));
  Write(folder + "\\note.txt", "x");
  EXPECT_EQ(files_.ForceDirectories(folder + "\\note.txt"), TFileErrorCause::FileExists);
  EXPECT_TRUE(files_.DirectoryExists("C:\\"));
}

TEST_F(Win32FileSystemTest, CopyRenameRemoveAndFind) {
  const std::string folder = root_ + "\\a\\b\\c";
  ASSERT_EQ(files_.ForceDirectories(folder + "\\sub"), TFileErrorCause::None);
  Write(folder + "\\one.wav", "1");
  Write(folder + "\\two.WAV", "2");
  Write(folder + "\\note.txt", "3");

  EXPECT_TRUE(files_.CopyOneFile(folder + "\\one.wav", folder + "\\copy.wav", true));
  EXPECT_FALSE(files_.CopyOneFile(folder + "\\two.WAV", folder + "\\copy.wav", true));  // left alone
  EXPECT_EQ(files_.RenameFile(folder + "\\copy.wav", folder + "\\renamed.wav", false),
            TFileErrorCause::None);
  EXPECT_EQ(files_.RenameFile(folder + "\\two.WAV", folder + "\\renamed.wav", false),
            TFileErrorCause::FileExists);  // left alone
  EXPECT_EQ(files_.RenameFile(folder + "\\two.WAV", folder + "\\renamed.wav", true),
            TFileErrorCause::None);  // replaces
  EXPECT_TRUE(files_.FileExists(folder + "\\renamed.wav"));
  EXPECT_FALSE(files_.FileExists(folder + "\\two.WAV"));

  std::vector<std::string> names;
  for (const TFoundFile& found : files_.FindFiles(folder + "\\*.wav")) names.push_back(found.Name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"one.wav", "renamed.wav"}));
  const auto all = files_.FindFiles(folder + "\\*");
  EXPECT_EQ(all.size(), 4u);  // one.wav, renamed.wav, note.txt, sub; no "." or ".."
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const TFoundFile& f) { return f.IsDirectory; }), 1);
  EXPECT_TRUE(files_.FindFiles(root_ + "\\missing\\*.wav").empty());

  EXPECT_TRUE(files_.RemoveFile(folder + "\\one.wav"));
  EXPECT_FALSE(files_.RemoveFile(folder + "\\one.wav"));
}

// Streams on program paths with any characters; every failure names the
// path and its cause.
TEST_F(Win32FileSystemTest, StreamsCreateReadAndReportCauses) {
  const std::string folder = root_ + "\\a\\b\\c";
  ASSERT_EQ(files_.ForceDirectories(folder), TFileErrorCause::None);
  const std::string path = folder + "\\note.txt";
  {
    const std::unique_ptr<TFileStream> out = files_.CreateNewFile(path);
    out->WriteBuffer("abc", 3);
    out->Close();
  }
  const std::unique_ptr<TFileStream> in = files_.OpenFileForRead(path);
  char text[3] = {};
  EXPECT_EQ(in->Size(), 3u);
  in->ReadBuffer(text, 3);
  EXPECT_EQ(std::string(text, 3), "abc");

  const auto creationCause = [&](const std::string& target) {
    try {
      files_.CreateNewFile(target);
    } catch (const EFCreateError& error) {
      EXPECT_NE(std::string(error.what()).find(target), std::string::npos);
      return error.Cause();
    }
    return TFileErrorCause::None;
  };
  EXPECT_EQ(creationCause(path), TFileErrorCause::FileExists);
  EXPECT_EQ(creationCause(folder + "\\missing\\x.bmp"), TFileErrorCause::PathNotFound);
  try {
    files_.OpenFileForRead(folder + "\\absent.txt");
    ADD_FAILURE() << "opened";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(error.Cause(), TFileErrorCause::FileNotFound);
  }
  EXPECT_EQ(FileErrorCauseOfWin32(ERROR_DISK_FULL), TFileErrorCause::DiskFull);
  EXPECT_EQ(FileErrorCauseOfWin32(ERROR_SHARING_VIOLATION), TFileErrorCause::AccessDenied);
}

// Small pieces gathered in the buffer and a piece larger than it, with the
// position and size counting what is still buffered.
TEST_F(Win32FileSystemTest, BufferedWritesReadBackWhole) {
  const std::string folder = root_ + "\\a\\b\\c";
  ASSERT_EQ(files_.ForceDirectories(folder), TFileErrorCause::None);
  const std::string path = folder + "\\note.txt";
  std::vector<std::uint8_t> expected;
  {
    const std::unique_ptr<TFileStream> out = files_.CreateNewFile(path);
    std::vector<std::uint8_t> piece(1000);
    for (int i = 0; i < 100; ++i) {
      for (std::size_t k = 0; k < piece.size(); ++k) piece[k] = std::uint8_t(i * 7 + k);
      out->WriteBuffer(piece.data(), piece.size());
      expected.insert(expected.end(), piece.begin(), piece.end());
    }
    const std::vector<std::uint8_t> large(200000, 0x5A);
    out->WriteBuffer(large.data(), large.size());
    expected.insert(expected.end(), large.begin(), large.end());
    out->WriteByte(0x42);
    expected.push_back(0x42);
    EXPECT_EQ(out->Position(), expected.size());
    EXPECT_EQ(out->Size(), expected.size());
    out->Close();
  }
  const std::unique_ptr<TFileStream> in = files_.OpenFileForRead(path);
  ASSERT_EQ(in->Size(), expected.size());
  std::vector<std::uint8_t> read(expected.size());
  in->ReadBuffer(read.data(), read.size());
  EXPECT_EQ(read, expected);
}

TEST(Win32FileSystem, ExePathNamesThisProgram) {
  const std::string path = TWin32FileSystem().ExePath();
  EXPECT_NE(path.find("test_win32.exe"), std::string::npos) << path;
}

TEST(Win32Clock, WaitableTimerWaitsAboutTheDueTime) {
  TWin32Clock clock;
  const std::uint64_t start = clock.TickCount();
  EXPECT_TRUE(clock.WaitOnWaitableTimer(-300000, 1000));  // 30 ms, relative
  const std::uint64_t waited = clock.TickCount() - start;
  EXPECT_GE(waited, 20u);
  EXPECT_LT(waited, 900u);
}

TEST(Win32Processes, EmptyOrMissingProgramIsNotStarted) {
  TWin32Processes processes;
  EXPECT_FALSE(processes.StartProcess(""));
  EXPECT_FALSE(processes.StartProcess("C:\\no\\such\\program.exe"));
}

}  // namespace
