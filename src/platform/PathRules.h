#pragma once
// The path conventions of the system the program runs on, which the program
// follows wherever it builds or checks a path.

#include <cstdint>
#include <string>

// Windows: drive specs ("C:"), backslashes, names that match regardless of
// case, settings under the application-data folder. POSIX: one root "/",
// slashes, exact names, settings under $XDG_CONFIG_HOME.
enum class TPathStyle : std::uint8_t { Windows, Posix };

class IPathRules {
 public:
  virtual ~IPathRules() = default;
  virtual TPathStyle Style() const = 0;
  // The user's pictures folder as the desktop names it (POSIX: the
  // PICTURES entry of the user's folders); empty when the desktop names
  // none. Not used with Windows rules.
  virtual std::string UserPicturesFolder() = 0;
  // The running user's home folder as the system's user database names it
  // (POSIX: the password database), for when HOME is not set; empty where
  // there is none. Not used with Windows rules.
  virtual std::string AccountHomeFolder() { return {}; }
};

// The Windows conventions with nothing to look up (the simulated desktop and
// Win32).
class TWindowsPathRules : public IPathRules {
 public:
  TPathStyle Style() const override { return TPathStyle::Windows; }
  std::string UserPicturesFolder() override { return {}; }
};
