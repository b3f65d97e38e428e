#include "app/SettingsFileAccess.h"

#include "app/SettingsEncoding.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWrite.h"

TSettingsFileContents TSettingsFileAccess::Load(const std::string& path) {
  if (!fileSystem_.FileExists(path)) return {};
  try {
    const std::unique_ptr<TFileStream> stream = fileSystem_.OpenFileForRead(path);
    std::string bytes(static_cast<std::size_t>(stream->Size()), '\0');
    if (!bytes.empty()) stream->ReadBuffer(bytes.data(), bytes.size());
    return {TSettingsFileState::Loaded, DecodeSettingsText(bytes), TFileErrorCause::None};
  } catch (const EStreamError& error) {
    return {TSettingsFileState::Unreadable, {}, error.Cause()};
  }
}

void TSettingsFileAccess::Save(const std::string& path, const std::string& text) {
  WriteFileWhole(fileSystem_, path, /*replaceExisting=*/true,
                 [&](TStream& stream) { stream.WriteBuffer(text.data(), text.size()); });
}
