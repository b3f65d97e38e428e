#pragma once
// A settings file held in memory, for tests of the reading and writing rules.

#include <stdexcept>
#include <string>

#include "app/SettingsFileAccess.h"
#include "gfx/Errors.h"

class TFakeSettingsFile : public ISettingsFileAccess {
 public:
  TSettingsFileContents Load(const std::string&) override { return {State, Text, TFileErrorCause::None}; }
  void Save(const std::string&, const std::string& text) override {
    ++Saves;
    if (FailSave) throw EWriteError("Cannot write the file");
    State = TSettingsFileState::Loaded;
    Text = text;
  }

  TSettingsFileState State = TSettingsFileState::Missing;
  std::string Text;
  int Saves = 0;
  bool FailSave = false;
};
