#include "LayerRules.h"

#include <sstream>
#include <stdexcept>

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// "a/./b/../c" as "a/c"; empty when it climbs out of its root.
std::string Normalised(const std::string& path) {
  std::vector<std::string> parts;
  std::istringstream in(path);
  for (std::string part; std::getline(in, part, '/');) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// `pattern` with "*" for any run of characters.
bool GlobMatches(const std::string& pattern, const std::string& text) {
  const std::size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern == text;
  if (text.compare(0, star, pattern, 0, star) != 0) return false;
  const std::string rest = pattern.substr(star + 1);
  for (std::size_t from = star; from <= text.size(); ++from) {
    if (GlobMatches(rest, text.substr(from))) return true;
  }
  return false;
}

}  // namespace

TLayerTable TLayerTable::FromReadme(const std::string& readme) {
  TLayerTable table;
  std::istringstream in(readme);
  bool inside = false;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::string trimmed = Trimmed(line);
    if (!inside) {
      inside = trimmed == "```layers";
      continue;
    }
    if (trimmed.rfind("```", 0) == 0) break;
    const std::string content = Trimmed(trimmed.substr(0, trimmed.find('#')));
    if (content.empty()) continue;
    const auto bad = [&](const std::string& why) {
      return std::runtime_error("layer table line " + std::to_string(lineNumber) + ": " + why);
    };
    if (content.rfind("headers ", 0) == 0) {
      const std::size_t equals = content.find('=');
      if (equals == std::string::npos) throw bad("a family needs \"name = patterns\"");
      const std::vector<std::string> name = Words(content.substr(8, equals - 8));
      if (name.size() != 1) throw bad("a family has one name");
      table.families_.push_back({name[0], Words(content.substr(equals + 1))});
      continue;
    }
    std::vector<std::string> cells;
    std::istringstream row(content);
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trimmed(cell));
    if (cells.size() < 2 || cells.size() > 3 || Words(cells[0]).size() != 1) {
      throw bad("a row reads \"folder | layers | families\"");
    }
    TRow parsed{cells[0], Words(cells[1]), {}};
    if (parsed.MayInclude == std::vector<std::string>{"-"}) parsed.MayInclude.clear();
    if (cells.size() == 3) {
      for (const std::string& family : Words(cells[2])) parsed.Families.insert(family);
    }
    table.rows_.push_back(std::move(parsed));
  }
  if (table.rows_.empty()) throw std::runtime_error("no ```layers block with rows");
  for (const TRow& row : table.rows_) {
    for (const std::string& family : row.Families) {
      bool known = false;
      for (const TFamily& declared : table.families_) known = known || declared.Name == family;
      if (!known) throw std::runtime_error("row " + row.Folder + ": unknown family " + family);
    }
  }
  return table;
}

const TLayerTable::TRow* TLayerTable::RowOf(const std::string& layer) const {
  for (const TRow& row : rows_) {
    if (row.Folder == layer) return &row;
  }
  return nullptr;
}

std::string TLayerTable::LayerOf(const std::string& folder) const {
  for (std::string candidate = folder; !candidate.empty(); candidate = ParentOf(candidate)) {
    if (RowOf(candidate) != nullptr) return candidate;
  }
  return {};
}

bool TLayerTable::MayInclude(const std::string& fromLayer, const std::string& toLayer) const {
  if (fromLayer == toLayer) return true;
  const TRow* row = RowOf(fromLayer);
  if (row == nullptr) return false;
  for (const std::string& allowed : row->MayInclude) {
    if (allowed == "*" || allowed == toLayer) return true;
    if (allowed.size() > 2 && allowed.compare(allowed.size() - 2, 2, "/*") == 0 &&
        toLayer.rfind(allowed.substr(0, allowed.size() - 1), 0) == 0) {
      return true;
    }
  }
  return false;
}

std::string TLayerTable::ForbiddenFamily(const std::string& fromLayer,
                                         const std::string& header) const {
  const TRow* row = RowOf(fromLayer);
  for (const TFamily& family : families_) {
    for (const std::string& pattern : family.Patterns) {
      if (!GlobMatches(pattern, header)) continue;
      if (row != nullptr && row->Families.count(family.Name) != 0) return {};
      return family.Name;
    }
  }
  return {};
}

std::vector<std::string> CheckIncludes(const TLayerTable& table, const std::string& path,
                                       const std::string& text,
                                       const std::set<std::string>& files) {
  std::vector<std::string> problems;
  const std::string folder = ParentOf(path);
  const std::string layer = table.LayerOf(folder);
  if (layer.empty()) {
    problems.push_back(path + ": no row of the layer table holds src/" + folder);
    return problems;
  }
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::string rest = Trimmed(line);
    if (rest.empty() || rest[0] != '#') continue;
    rest = Trimmed(rest.substr(1));
    if (rest.rfind("include", 0) != 0) continue;
    rest = Trimmed(rest.substr(7));
    if (rest.empty()) continue;
    const char open = rest[0];
    const std::size_t close = rest.find(open == '<' ? '>' : '"', 1);
    if ((open != '<' && open != '"') || close == std::string::npos) continue;
    const std::string name = rest.substr(1, close - 1);
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";

    if (open == '<') {
      const std::string family = table.ForbiddenFamily(layer, name);
      if (!family.empty()) {
        problems.push_back(where + "<" + name + "> is a " + family + " header; src/" + layer +
                           " may not include it");
      }
      continue;
    }
    // As the compiler finds it: beside the including file first, then under src/.
    std::string target = Normalised(folder.empty() ? name : folder + "/" + name);
    if (files.count(target) == 0) target = Normalised(name);
    if (files.count(target) == 0) {
      // A header generated into the build folder, named without a folder.
      if (name.find('/') == std::string::npos) continue;
      problems.push_back(where + "\"" + name + "\" is no file under src/");
      continue;
    }
    const std::string targetLayer = table.LayerOf(ParentOf(target));
    if (!table.MayInclude(layer, targetLayer)) {
      problems.push_back(where + "src/" + layer + " may not include \"" + name + "\" (src/" +
                         (targetLayer.empty() ? ParentOf(target) : targetLayer) + ")");
    }
  }
  return problems;
}
