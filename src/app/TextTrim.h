#pragma once
// Trimming as the settings file and the registry look-ups need it.

#include <string>

// Removes leading and trailing blanks and control characters (every byte up
// to the space character).
std::string TrimBlanks(const std::string& text);
