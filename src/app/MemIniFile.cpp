#include "app/MemIniFile.h"

#include <cstdint>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// The next line of `text` from `position`, which moves past its CR LF, LF
// or CR.
std::string_view NextLine(std::string_view text, std::size_t& position) {
  const std::size_t start = position;
  const std::size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) {
    position = text.size();
    return text.substr(start);
  }
  position = end + 1;
  if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
  return text.substr(start, end - start);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHex(std::string_view digits, std::int32_t& value) {
  if (digits.empty() || digits.size() > 8) return false;
  std::uint32_t result = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    result = (result << 4) | std::uint32_t(digit);
  }
  value = static_cast<std::int32_t>(result);
  return true;
}

bool ParseDecimal(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  const std::int64_t limit = negative ? std::int64_t(INT32_MAX) + 1 : INT32_MAX;
  std::int64_t result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
    if (result > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -result : result);
  return true;
}

}  // namespace

bool ParseIniInteger(std::string_view text, std::int32_t& value) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2), value);
  }
  return ParseDecimal(text, value);
}

TMemIniFile::TMemIniFile(std::string_view text) {
  TSection* current = nullptr;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::string_view line = Trimmed(NextLine(text, position));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      current = &SectionForWriting(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    if (current == nullptr) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      current->Entries.push_back({std::string(line), {}, false});
    } else {
      current->Entries.push_back({std::string(Trimmed(line.substr(0, equals))),
                                  std::string(Trimmed(line.substr(equals + 1))), true});
    }
  }
}

const TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view name) const {
  const auto found = sectionIndex_.find(LowerCased(name));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

TMemIniFile::TSection& TMemIniFile::SectionForWriting(std::string_view name) {
  const auto [position, added] = sectionIndex_.try_emplace(LowerCased(name), sections_.size());
  if (added) sections_.push_back({std::string(name), {}});
  return sections_[position->second];
}

const TMemIniFile::TEntry* TMemIniFile::FindEntry(std::string_view section,
                                                  std::string_view key) const {
  const TSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  for (const TEntry& entry : found->Entries) {
    if (entry.HasEquals && SameName(entry.Key, key)) return &entry;
  }
  return nullptr;
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    const std::string& defaultValue) const {
  const TEntry* entry = FindEntry(section, key);
  return entry ? entry->Value : defaultValue;
}

std::int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue) const {
  const TEntry* entry = FindEntry(section, key);
  std::int32_t value = 0;
  return entry && ParseIniInteger(entry->Value, value) ? value : defaultValue;
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  TSection& target = SectionForWriting(section);
  for (TEntry& entry : target.Entries) {
    if (entry.HasEquals && SameName(entry.Key, key)) {
      entry.Value = std::string(value);
      return;
    }
  }
  target.Entries.push_back({std::string(key), std::string(value), true});
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string TMemIniFile::Text() const {
  std::string text;
  for (const TSection& section : sections_) {
    text += '[';
    text += section.Name;
    text += "]\r\n";
    for (const TEntry& entry : section.Entries) {
      text += entry.Key;
      if (entry.HasEquals) {
        text += '=';
        text += entry.Value;
      }
      text += "\r\n";
    }
    text += "\r\n";
  }
  return text;
}
