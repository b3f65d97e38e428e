// Every #include of src/ against the layer table in src/README.md, so an
// include that points up, a library that picks a backend or a platform header
// outside its backend fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LayerRules.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsSource(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".c";
}

TEST(SourceTreeLayers, EveryIncludeFollowsTheLayerTable) {
  const fs::path root = FRAMLET_SOURCE_DIR;
  const TLayerTable table = TLayerTable::FromReadme(ReadText(root / "README.md"));
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root).generic_string());
  }
  std::size_t checked = 0;
  std::string report;
  for (const std::string& file : files) {
    if (!IsSource(file)) continue;
    ++checked;
    for (const std::string& problem : CheckIncludes(table, file, ReadText(root / file), files)) {
      report += "src/" + problem + "\n";
    }
  }
  EXPECT_GT(checked, 0u) << "no sources under " << root;
  EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
