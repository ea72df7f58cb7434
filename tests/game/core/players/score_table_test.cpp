/*
 * Checks the high score table from file to memory and back. The fixture tests write scores.ini
 * into a user folder of their own, load it with the defaults file as the fallback, and compare the
 * table as a vector of rows, so one comparison covers names, values, order and count. kTable is
 * the full, falling list of eight that they start from or damage. The last test needs no folder,
 * because it works on the entry list in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "game/core/players/score_table.h"
#include "test_paths.h"
#include "tests/game/core/players/user_folder_fixture.h"

using playertest::UserFolderTest;
using HighScoreFiles = UserFolderTest;

namespace {

const std::string kDefaults = std::string(HV_CONTENT_DIR) + "/menu/default_scores.ini";

struct Row {
  std::u16string name;
  i32 value;
  bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(const cHighScores& table) {
  std::vector<Row> rows;
  for (i32 i = 0; i < table.Count(); ++i) rows.push_back({table.Get(i).name.text, table.Get(i).value});
  return rows;
}

// Sections are numbered from 0 in row order. Each char16_t is narrowed to one char, so names
// passed here have to be plain ASCII.
std::string scoresFile(const std::vector<Row>& rows) {
  std::string text;
  for (size_t k = 0; k < rows.size(); ++k) {
    text += "[Score" + std::to_string(k) + "]\r\nname=" + std::string(rows[k].name.begin(), rows[k].name.end()) +
            "\r\nvalue=" + std::to_string(rows[k].value) + "\r\n";
  }
  return text;
}

const std::vector<Row> kTable = {{u"A", 900}, {u"B", 800}, {u"C", 700}, {u"D", 600},
                                 {u"E", 500}, {u"F", 400}, {u"G", 300}, {u"H", 200}};

}  // namespace

// A tie puts the new score ahead of the old one: 700 lands at index 2, before C, and 200 takes
// index 7 and pushes H out. 150 is below the last value and changes nothing. The 950 rows would
// lead the table, so it is the empty or null name that keeps them out.
TEST_F(HighScoreFiles, InsertKeepsEightInOrder) {
  writeUserFile("scores.ini", scoresFile(kTable));
  struct Case {
    const char16_t* name;
    i32 score;
    i32 at;  // -1: nothing changes
  } cases[] = {
      {u"New", 700, 2}, {u"New", 150, -1}, {u"New", 0, -1},  {u"New", -5, -1},
      {u"", 950, -1},   {nullptr, 950, -1}, {u"New", 901, 0}, {u"New", 200, 7},
  };
  for (const Case& c : cases) {
    cHighScores table;
    table.Load(kDefaults.c_str());
    ASSERT_EQ(rowsOf(table), kTable);
    table.Insert(c.name, c.score);
    std::vector<Row> expected = kTable;
    if (c.at >= 0) {
      // Reached for accepted cases only, so the null name is not turned into a string, which would
      // be undefined.
      expected.insert(expected.begin() + c.at, Row{c.name, c.score});
      expected.pop_back();
    }
    EXPECT_EQ(rowsOf(table), expected) << c.score;
  }
}

TEST_F(HighScoreFiles, MissingOrIncompleteScoresGiveTheDefaults) {
  cHighScores defaults;
  defaults.LoadDefaults(kDefaults.c_str());
  ASSERT_EQ(defaults.Count(), kHighScoreCount);
  // The defaults file is checked too: each name has at least one character, and the values fall
  // strictly, so no two of them tie.
  for (i32 i = 0; i < kHighScoreCount; ++i) {
    EXPECT_GE(defaults.Get(i).name.length, 1) << i;
    if (i > 0) {
      EXPECT_GT(defaults.Get(i - 1).value, defaults.Get(i).value) << i;
    }
  }
  const std::vector<Row> expected = rowsOf(defaults);

  cHighScores table;
  table.Load(kDefaults.c_str());  // no scores.ini yet
  EXPECT_EQ(rowsOf(table), expected);

  std::vector<Row> partial = kTable;
  // One bad section rejects the whole file: the other seven rows are complete, yet the table is
  // filled from the defaults and not mixed.
  partial[5].name.clear();  // section 5 without a name
  writeUserFile("scores.ini", scoresFile(partial));
  table.Load(kDefaults.c_str());
  EXPECT_EQ(rowsOf(table), expected);

  writeUserFile("scores.ini", scoresFile({kTable.begin(), kTable.begin() + 7}));
  table.Load(kDefaults.c_str());
  EXPECT_EQ(rowsOf(table), expected);

  // With no defaults file either, the table still has eight entries, each with an empty name and
  // the value 0.
  table.LoadDefaults("no/such/defaults.ini");
  EXPECT_EQ(rowsOf(table), std::vector<Row>(8, Row{u"", 0}));
}

TEST_F(HighScoreFiles, SaveAndLoadRoundTripCutsLongNames) {
  std::vector<Row> rows = kTable;
  // Eleven characters, of which the load keeps the first nine.
  rows[0].name = u"ElevenChars";
  writeUserFile("scores.ini", scoresFile(rows));
  cHighScores table;
  table.Load(kDefaults.c_str());
  EXPECT_EQ(std::u16string(table.Get(0).name.text), u"ElevenCha");
  table.Insert(u"J\u00fcrgen", 650);
  table.Save();
  // Drops the cached scores.ini, so that the second table has to read what Save put on disk.
  iniFreeAll();
  cHighScores again;
  again.Load(kDefaults.c_str());
  EXPECT_EQ(rowsOf(again), rowsOf(table));
  // 650 belongs between C with 700 and D with 600, which is index 3. The name has a letter outside
  // ASCII, so this also covers its encoding in the file.
  EXPECT_EQ(again.Get(3).name.text, std::u16string(u"J\u00fcrgen"));
  const std::string file = testsupport::readFile(userFile("scores.ini"));
  EXPECT_NE(file.size(), 0u);
}

TEST(HighScores, EntryListOperations) {
  cHighScores table;
  cHighScoreEntry entry;
  entry.value = 1;
  EXPECT_EQ(table.InsertAt(1, entry), -1);
  EXPECT_EQ(table.InsertAt(0, entry), 0);
  entry.value = 2;
  EXPECT_EQ(table.InsertAt(1, entry), 1);  // index == count appends
  entry.value = 3;
  EXPECT_EQ(table.InsertAt(0, entry), 0);
  EXPECT_EQ(table.InsertAt(-1, entry), -1);
  ASSERT_EQ(table.Count(), 3);
  // The entries are now 3, 1, 2: 1 went in first, 2 was appended behind it, and 3 was put in
  // front. This list is ordered by index, not by value.
  EXPECT_EQ(table.Get(0).value, 3);
  EXPECT_EQ(table.Get(1).value, 1);
  EXPECT_EQ(table.Get(2).value, 2);
  EXPECT_EQ(table.RemoveAt(3), -1);
  EXPECT_EQ(table.RemoveAt(0), 0);
  EXPECT_EQ(table.Get(0).value, 1);
  // Two entries remain, so index 5 is past the end and reads as an entry with the value 0.
  EXPECT_EQ(table.Get(5).value, 0);
}
