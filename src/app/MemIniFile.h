#pragma once
// An INI file held in memory: parsed from text, read and changed by section
// and key, and turned back into text as a whole.
//
// Sections and keys match regardless of case (ASCII letters). Blanks around
// a line, a section name, a key and a value are ignored; empty lines, lines
// starting with ";" and lines before the first section are dropped. Sections
// keep the order in which they were first met; a repeated section continues
// the first one. New keys go to the end of their section, new sections to
// the end of the file. Unknown sections and keys survive a rewrite.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMemIniFile {
 public:
  TMemIniFile() = default;
  explicit TMemIniFile(std::string_view text);

  bool ValueExists(std::string_view section, std::string_view key) const;

  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& defaultValue) const;
  // Decimal, or hexadecimal after "0x"; a value that is no 32-bit integer
  // gives the default.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  // An integer; any value other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // Every section as "[name]", its "key=value" lines and an empty line,
  // lines ending with CR LF.
  std::string Text() const;

 private:
  struct TEntry {
    std::string Key;
    std::string Value;
    bool HasEquals = true;  // false for a line without "=": kept as written
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
  };

  const TSection* FindSection(std::string_view name) const;
  TSection& SectionForWriting(std::string_view name);
  const TEntry* FindEntry(std::string_view section, std::string_view key) const;

  std::vector<TSection> sections_;
  // Lower-cased section name to its index, so that files with very many
  // sections still load quickly.
  std::unordered_map<std::string, std::size_t> sectionIndex_;
};

// Parses a whole 32-bit integer as the settings file writes and accepts it:
// optional sign and decimal digits, or "0x" and up to eight hexadecimal
// digits (taken as the 32 bits of the value). False for anything else.
bool ParseIniInteger(std::string_view text, std::int32_t& value);
