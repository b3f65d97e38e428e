#pragma once
// Finding the command registered for opening .chm files and starting it
// with the help file of the current language.

#include <string>

#include "lang/LanguageTexts.h"

class IEnvironment;
class IProcesses;
class IRegistry;

// The open command of the .chm file type under HKEY_LOCAL_MACHINE, with its
// first environment reference expanded; empty when no usable command (one
// holding "%1") is registered.
std::string LookUpHelpCommand(IRegistry& registry, IEnvironment& environment);

// Replaces the first "%NAME%" of `command` by the variable's value (empty
// when it is not defined). The "%" of a "%1" placeholder never opens or
// closes such a reference, so the help file's place survives any other "%"
// in the command.
std::string ExpandFirstEnvironmentReference(const std::string& command, IEnvironment& environment);

// The language's code for a help viewer's pages: "en", "de".
const char* HelpLanguageCode(UiLanguage language);

// ProgramFolder + LanguageName + ".CHM".
std::string HelpFilePathFor(const std::string& programFolder, UiLanguage language);

// `helpCommandTemplate` with its first "%1" replaced by `helpFilePath` in
// double quotation marks; when the template already quotes "%1", by the bare
// path. An empty template gives an empty command.
std::string BuildHelpCommand(const std::string& helpCommandTemplate,
                             const std::string& helpFilePath);

// Starts `helpCommand` as a new process without waiting; does nothing for an
// empty command. The result of the start is ignored.
void RunHelp(IProcesses& processes, const std::string& helpCommand);
