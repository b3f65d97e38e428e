#include "app/SettingsFileAccess.h"

#include "app/SettingsEncoding.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"
#include "platform/FileSystem.h"

TSettingsFileContents TSettingsFileAccess::Load(const std::string& path) {
  if (!fileSystem_.FileExists(path)) return {};
  try {
    TFileStream stream(path, TFileMode::fmOpenRead);
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), bytes.size());
    return {TSettingsFileState::Loaded, DecodeSettingsText(bytes)};
  } catch (const EStreamError&) {
    return {TSettingsFileState::Unreadable, {}};
  }
}

void TSettingsFileAccess::Save(const std::string& path, const std::string& text) {
  const std::string temporary = TemporaryPathFor(path);
  try {
    TFileStream stream(temporary, TFileMode::fmCreate);
    stream.WriteBuffer(text.data(), text.size());
    stream.Close();
  } catch (...) {
    fileSystem_.RemoveFile(temporary);
    throw;
  }
  if (!fileSystem_.RenameFile(temporary, path)) {
    fileSystem_.RemoveFile(temporary);
    throw EWriteError("Cannot write the file " + path);
  }
}
