#include "app/HelpLauncher.h"

#include <optional>

#include "app/TextTrim.h"
#include "platform/Environment.h"
#include "platform/Processes.h"
#include "platform/Registry.h"

namespace {

constexpr const char* FileTypeKey = "\\SOFTWARE\\Classes\\.chm";
constexpr std::string_view Placeholder = "%1";

// Removes leading and trailing blanks and control characters.
std::string ReadTrimmedDefaultValue(IRegistry& registry, const std::string& keyPath) {
  std::optional<std::string> value = registry.ReadString(TRegistryRoot::LocalMachine, keyPath, "");
  return value ? TrimBlanks(*value) : std::string();
}

bool IsPlaceholderAt(const std::string& text, std::size_t position) {
  return text.compare(position, Placeholder.size(), Placeholder) == 0;
}

// The first "%" from `from` on that may open or close an environment
// reference: the "%" of a "%1" placeholder is never one.
std::size_t FindReferencePercent(const std::string& text, std::size_t from) {
  std::size_t position = text.find('%', from);
  while (position != std::string::npos && IsPlaceholderAt(text, position)) {
    position = text.find('%', position + Placeholder.size());
  }
  return position;
}

}  // namespace

std::string LookUpHelpCommand(IRegistry& registry, IEnvironment& environment) {
  const std::string className = ReadTrimmedDefaultValue(registry, FileTypeKey);
  if (className.empty()) return {};

  // "\SOFTWARE\Classes\%1\shell\open\command" with the class name for "%1".
  std::string commandKey = "\\SOFTWARE\\Classes\\";
  commandKey += className;
  commandKey += "\\shell\\open\\command";
  const std::string command = ReadTrimmedDefaultValue(registry, commandKey);
  if (command.empty() || command.find(Placeholder) == std::string::npos) return {};

  return ExpandFirstEnvironmentReference(command, environment);
}

std::string ExpandFirstEnvironmentReference(const std::string& command, IEnvironment& environment) {
  const std::size_t start = FindReferencePercent(command, 0);
  if (start == std::string::npos) return command;
  const std::size_t end = FindReferencePercent(command, start + 1);
  if (end == std::string::npos || end == start + 1) return command;

  const std::string name = command.substr(start + 1, end - start - 1);
  std::string expanded = command;
  expanded.replace(start, end - start + 1, environment.GetVariable(name).value_or(""));
  return expanded;
}

const char* HelpLanguageCode(UiLanguage language) { return language == LanguageGerman ? "de" : "en"; }

std::string HelpFilePathFor(const std::string& programFolder, UiLanguage language) {
  return programFolder + std::string(LanguageName[language < LanguageCount ? language : 0]) +
         ".CHM";
}

std::string BuildHelpCommand(const std::string& helpCommandTemplate,
                             const std::string& helpFilePath) {
  const std::size_t position = helpCommandTemplate.find(Placeholder);
  if (position == std::string::npos) return helpCommandTemplate;

  const std::size_t after = position + Placeholder.size();
  const bool alreadyQuoted = position > 0 && helpCommandTemplate[position - 1] == '"' &&
                             after < helpCommandTemplate.size() &&
                             helpCommandTemplate[after] == '"';
  std::string command = helpCommandTemplate;
  command.replace(position, Placeholder.size(),
                  alreadyQuoted ? helpFilePath : '"' + helpFilePath + '"');
  return command;
}

void RunHelp(IProcesses& processes, const std::string& helpCommand) {
  if (helpCommand.empty()) return;
  processes.StartProcess(helpCommand);
}
