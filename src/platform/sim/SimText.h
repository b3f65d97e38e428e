#pragma once
// Small text helpers of the simulated desktop: Windows compares names
// without regard to (ASCII) case.

#include <string>

std::string AsciiLower(std::string text);
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
// Windows wildcard match of one name: * any run, ? one character, case ignored.
bool WildcardMatch(const std::string& pattern, const std::string& name);
// The caption of a menu entry as the user reads it: "&" markers removed
// ("&&" stands for one "&").
std::string WithoutAccelerators(const std::string& caption);
