/*
 * Checks that loading an ini file lists its own sections first and then those of the files named
 * in its [Include] section, in the order of the numbered keys. An empty entry ends the includes,
 * while a missing file is passed over. Each listed section also reports the file it came from, and
 * a new Load replaces the old list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/util/ini_section_list.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> Names(const cIniSectionList& list) {
  std::vector<std::string> names;
  for (i32 i = 0; i < list.Count(); ++i) names.push_back(list.Name(i));
  return names;
}

TEST(IniSectionList, SectionsThenIncludedFiles) {
  testsupport::TempDir folder;
  // An included file in a deep folder: its whole path is read.
  const std::string inc = folder.write(std::string(120, 'i') + "/inc.ini", "[C]\nx=1\n[D]\n");
  const std::string inc2 = folder.write("inc2.ini", "[E]\n");
  const std::string base = folder.write(
      "base.ini", "[A]\nx=1\n[B]\n[Include]\n0=" + inc + "\n1=\n2=" + inc2 + "\n");
  cIniSectionList list;
  list.Load(base.c_str());
  // "E" is absent: the empty entry 1 ends the includes, so entry 2 is never reached. [Include]
  // itself is listed like any other section.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "Include", "C", "D"}));
  // Index 5 is one past the last; a bad index gives an empty string, not null.
  EXPECT_STREQ(list.Name(5), "");
  EXPECT_STREQ(list.Name(-1), "");
}

TEST(IniSectionList, MissingIncludeIsSkipped) {
  testsupport::TempDir folder;
  const std::string inc = folder.write("inc.ini", "[C]\n");
  const std::string base =
      folder.write("base.ini", "[A]\n[Include]\n0=" + folder.file("none.ini") + "\n1=" + inc + "\n");
  cIniSectionList list;
  list.Load(base.c_str());
  // Unlike an empty entry, a missing file does not stop the search, so entry 1 still adds "C".
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "Include", "C"}));
  // Reloading a missing file empties the list.
  list.Load(folder.file("none.ini").c_str());
  EXPECT_EQ(list.Count(), 0);
  // Null and empty paths are accepted and leave the list empty.
  list.Load(nullptr);
  list.Load("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(IniSectionList, EachSectionKnowsItsFile) {
  testsupport::TempDir folder;
  const std::string empty = folder.write("empty.ini", "; no sections\n");
  const std::string inc = folder.write("inc.ini", "[C]\n[D]\n");
  const std::string base =
      folder.write("base.ini", "[A]\n[Include]\n0=" + empty + "\n1=" + folder.file("none.ini") + "\n2=" + inc + "\n");
  cIniSectionList list;
  list.Load(base.c_str());
  std::vector<std::string> files;
  for (i32 i = 0; i < list.Count(); ++i) files.push_back(list.SourceFile(i));
  // The first two includes add no sections, so sections 2 and 3 come from the third. The file
  // cannot be worked out from the include's number.
  EXPECT_EQ(files, (std::vector<std::string>{base, base, inc, inc}));
  EXPECT_STREQ(list.SourceFile(4), "");
  EXPECT_STREQ(list.SourceFile(-1), "");
  list.Load(inc.c_str());
  // After the reload, index 1 is "D" of inc.ini and no longer a section of base.ini.
  EXPECT_EQ(list.SourceFile(1), inc);
}

}  // namespace
