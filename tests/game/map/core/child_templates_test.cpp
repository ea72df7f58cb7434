/*
 * Writes small ini files into a temporary folder, loads them into a child template cache through a
 * real object factory, and checks which templates come back for a script path and list name. Each
 * template's x equals its key, so the x values read back show which entries were taken and in what
 * order. Every test writes its files first, then calls iniFreeAll, then loads, so that the load
 * reads the text just written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/object_factory.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

// A template section named after its key, an icon at (key, 0).
std::string Template(int key) {
  return "[T" + std::to_string(key) + "]\ntype=icon\nsubType=bar\nx=" + std::to_string(key) + "\n";
}

// A list section with the given keys naming templates T<key>, and those templates.
std::string List(const std::string& name, const std::vector<int>& keys) {
  std::string text = "[" + name + "]\nisList=1\n";
  std::string templates;
  for (int k : keys) {
    text += std::to_string(k) + "=T" + std::to_string(k) + "\n";
    templates += Template(k);
  }
  return text + templates;
}

// Lists are looked up by the hash of the script path, so file must be the same string that was
// given to Load. An unknown script or list has a count of 0 and gives an empty vector.
std::vector<i32> Offsets(const cChildTemplateCache& cache, const std::string& file, const char* list) {
  std::vector<i32> xs;
  const u32 script = HashString(file.c_str());
  for (i32 i = 0; i < cache.Count(script, HashString(list)); ++i) {
    xs.push_back(i32(cache.Get(script, HashString(list), i)->position.x));
  }
  return xs;
}

// The cache is handed a pointer to the factory; each test's cache is a local, so it is gone before
// this member is destroyed.
class ChildTemplates : public ::testing::Test {
protected:
  void TearDown() override { iniFreeAll(); }
  maptest::Animations animations;
  testsupport::TempDir dir;
  cObjectFactory factory;
};

TEST_F(ChildTemplates, ListsEndAtTheFirstMissingKeyAndNeverPass30) {
  std::vector<int> thirtyOne;
  for (int k = 1; k <= 31; ++k) thirtyOne.push_back(k);
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::vector<i32> offsets;
  } cases[] = {
      {"a gap at 3", {1, 2, 4}, {1, 2}},
      {"no key 1", {2, 3}, {}},
      {"31 keys", thirtyOne, {}},
  };
  // Keys 1 to 31 are written but only 1 to 30 are expected, so the last one is left off.
  cases[2].offsets.assign(thirtyOne.begin(), thirtyOne.end() - 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.write("icons.ini", List("rock", c.keys));
    // Each case rewrites the same icons.ini, so the text held from the case before has to be
    // dropped.
    iniFreeAll();
    cChildTemplateCache cache(1);
    cache.SetFactory(&factory);
    cache.Load(file.c_str());
    // A list without key 1 has no templates but still counts as a list.
    EXPECT_EQ(cache.ListCount(), 1);
    EXPECT_EQ(Offsets(cache, file, "rock"), c.offsets);
  }
}

TEST_F(ChildTemplates, FirstListOfANameAnswersAndFilesAreToldApart) {
  const std::string a =
      dir.write("a.ini", "[Include]\n0=" + dir.file("b.ini") + "\n[rock]\nisList=1\n[rock2]\n" + List("tree", {1}));
  const std::string b = dir.write("b.ini", List("rock", {1, 2}));
  const std::string c = dir.write("c.ini", List("rock", {1}));
  iniFreeAll();
  cChildTemplateCache cache(1);
  cache.SetFactory(&factory);
  cache.Load(a.c_str());
  cache.Load(c.c_str());
  // a.ini's empty "rock" list shadows the one of its include (same script key); "rock2" is no list.
  EXPECT_EQ(cache.ListCount(), 4);
  EXPECT_EQ(Offsets(cache, a, "rock"), (std::vector<i32>{}));
  EXPECT_EQ(Offsets(cache, a, "tree"), (std::vector<i32>{1}));
  EXPECT_EQ(Offsets(cache, c, "rock"), (std::vector<i32>{1}));
  // b.ini was read only as an include of a.ini, so nothing is filed under its own path.
  EXPECT_EQ(Offsets(cache, b, "rock"), (std::vector<i32>{}));
  EXPECT_EQ(cache.Get(HashString(a.c_str()), HashString("rock2"), 0), nullptr);
}

TEST_F(ChildTemplates, LongListsStayValidAsTheCacheGrows) {
  std::vector<int> keys;
  for (int k = 1; k <= 12; ++k) keys.push_back(k);
  std::string text = List("long", keys);
  for (int l = 0; l < 20; ++l) text += "[l" + std::to_string(l) + "]\nisList=1\n1=T1\n";
  const std::string file = dir.write("icons.ini", text);
  iniFreeAll();
  factory.SetNextId(50);
  cChildTemplateCache cache(1);
  cache.SetFactory(&factory);
  cache.Load(file.c_str());
  // The long list and the twenty short ones, l0 to l19, which all name T1.
  EXPECT_EQ(cache.ListCount(), 21);
  EXPECT_EQ(Offsets(cache, file, "long"), std::vector<i32>(keys.begin(), keys.end()));
  // The long list comes first in the file, so its first template takes the first id, 50.
  EXPECT_EQ(cache.Get(HashString(file.c_str()), HashString("long"), 0)->id, 50);
  // Indexes start at 0, so 12 is one past the last of the twelve templates.
  EXPECT_EQ(cache.Get(HashString(file.c_str()), HashString("long"), 12), nullptr);
  cache.Clear();
  EXPECT_EQ(cache.ListCount(), 0);
  EXPECT_EQ(cache.Count(HashString(file.c_str()), HashString("long")), 0);
}

TEST_F(ChildTemplates, TemplatesOfUnknownWordsAndMissingFiles) {
  const std::string file = dir.write("icons.ini", "[rock]\nisList=1\n1=Odd\n[Odd]\ntype=spaceship\ny=-4\n");
  iniFreeAll();
  cChildTemplateCache cache(1);
  cache.Load(file.c_str());  // no factory: nothing read
  EXPECT_EQ(cache.ListCount(), 0);
  cache.SetFactory(&factory);
  cache.Load(dir.file("missing.ini").c_str());
  cache.Load("");
  EXPECT_EQ(cache.ListCount(), 0);
  // The earlier load without a factory leaves nothing behind that stops the same file from loading
  // now.
  cache.Load(file.c_str());
  ASSERT_EQ(cache.Count(HashString(file.c_str()), HashString("rock")), 1);
  const Map::cObject* odd = cache.Get(HashString(file.c_str()), HashString("rock"), 0);
  // An unknown type word still makes an object, which keeps the word's hash and its position.
  EXPECT_EQ(odd->typeKey, HashString("spaceship"));
  EXPECT_EQ(odd->position.y, -4.0f);
}

}  // namespace
