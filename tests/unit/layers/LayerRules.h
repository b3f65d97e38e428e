#pragma once
// The layer table of src/README.md and the check of one source file's
// #include lines against it.
//
// A row names a folder under src/, the layers its files may include (their
// own layer always), and the families of platform headers they may include:
//   surface        | magnifier app lang ui codecs/* gfx platform |
//   platform/win32 | platform gfx                                | win32
// "-" allows nothing, "*" everything, "codecs/*" every layer under codecs/.
// A folder without a row of its own belongs to the nearest parent folder
// that has one (platform/linux/services to platform/linux).
// A family is declared once and matched against <...> includes, where "*"
// stands for any characters:
//   headers win32 = windows.h shlobj.h
// A platform header outside every family is allowed everywhere.

#include <set>
#include <string>
#include <vector>

class TLayerTable {
 public:
  // The rows of the first ```layers block of `readme`; raises
  // std::runtime_error for a malformed row or an unknown family.
  static TLayerTable FromReadme(const std::string& readme);

  // The row that `folder` (relative to src/, "" for src/ itself) belongs to;
  // empty when none does.
  std::string LayerOf(const std::string& folder) const;
  bool MayInclude(const std::string& fromLayer, const std::string& toLayer) const;
  // The family of `header` that `fromLayer` may not include; empty when allowed.
  std::string ForbiddenFamily(const std::string& fromLayer, const std::string& header) const;

 private:
  struct TRow {
    std::string Folder;
    std::vector<std::string> MayInclude;
    std::set<std::string> Families;
  };
  struct TFamily {
    std::string Name;
    std::vector<std::string> Patterns;
  };
  const TRow* RowOf(const std::string& layer) const;

  std::vector<TRow> rows_;
  std::vector<TFamily> families_;
};

// What is wrong with the includes of one file: `path` relative to src/,
// `text` its contents, `files` every file under src/ (relative paths). Each
// entry reads "path:line: message".
std::vector<std::string> CheckIncludes(const TLayerTable& table, const std::string& path,
                                       const std::string& text, const std::set<std::string>& files);
