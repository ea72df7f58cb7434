// The shipped content's texts: every "#KEY" value that a content file of data/ names (object
// names, hints, task and icon texts) has its line in data/translation.ini.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The value of a "name=#KEY" line, empty when the line names no key (comments, sections,
// colours, values with more than the key).
std::string NamedKey(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.empty() || line[0] == ';' || line[0] == '[') return {};
  const size_t equals = line.find('=');
  if (equals == std::string::npos || equals + 2 >= line.size() || line[equals + 1] != '#') return {};
  const std::string key = line.substr(equals + 1);
  for (size_t i = 1; i < key.size(); ++i) {
    if (!IsKeyChar(key[i])) return {};
  }
  return std::isupper(static_cast<unsigned char>(key[1])) != 0 ? key : std::string();
}

TEST(TranslationContent, EveryKeyNamedInTheContentHasAText) {
  const fs::path content = HV_CONTENT_DIR;
  const std::string translations = (content / "translation.ini").string();
  iniFreeAll();
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
    if (entry.is_regular_file() && entry.path().extension() == ".ini" && entry.path() != translations)
      files.push_back(entry.path());
  }
  ASSERT_GT(files.size(), 10u);
  size_t named = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file);
    std::string line;
    for (i32 number = 1; std::getline(in, line); ++number) {
      const std::string key = NamedKey(line);
      if (key.empty()) continue;
      ++named;
      // A missing key reads as the empty text.
      const wchar16* text = iniGetKeyW(translations.c_str(), key.c_str());
      EXPECT_TRUE(text != nullptr && text[0] != 0) << "line " << number << ": no text for " << key;
    }
  }
  EXPECT_GT(named, 50u);
  iniFreeAll();
}

}  // namespace
