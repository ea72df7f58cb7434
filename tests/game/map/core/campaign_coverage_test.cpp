// The campaign as a whole, over the level folders data/maps/1 to 30 that exist: every kind the
// factory builds (less the plain stand-ins and what the program makes or the menu maps hold)
// placed on two levels or more, a building kind offered on a building place counting as placed;
// all nine task kinds set somewhere; the clothes of level 10 and the vehicles that end levels 20
// and 30. The two-level and task-kind rules wait for all thirty folders (a skip names what is
// still missing, levels and kinds).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/core/tasks/task_kinds.h"
#include "game/core/util/ini_section_list.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/object_type_keys.h"
#include "game/map/core/object_type_table.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

constexpr i32 kCampaignLevels = 30;
constexpr const char* kExempt[] = {"person", "menuPerson", "menuBuilding", "globalTotem", "icon", "thunder", "meteor"};
constexpr const char* kTaskKinds[] = {"collectResource", "repair", "build",      "pick",       "fire",
                                      "baloon",          "sledge", "ship",       "warmPersons"};

std::string Key(const std::string& file, const std::string& section, const char* key) {
  return iniGetString(file.c_str(), section.c_str(), key, "");
}

std::string KindName(const cObjectKind& kind, const char* type) {
  return std::string(type) + "/" + (kind.subType != nullptr ? kind.subType : "*");
}

// What the levels under a folder place and set: kind -> levels, task type -> levels, and the
// tasks of each level as "type resource" words.
struct cCampaignContent {
  std::vector<i32> present;
  std::vector<i32> missing;
  std::map<const cObjectKind*, std::set<i32>> placed;
  std::map<std::string, std::set<i32>> tasks;
  std::map<i32, std::vector<std::string>> taskWords;

  void Read(const std::string& root) {
    for (i32 level = 1; level <= kCampaignLevels; ++level) {
      const std::string folder = root + "/data/maps/" + std::to_string(level);
      if (!fileExists((folder + "/map.ini").c_str())) {
        missing.push_back(level);
        continue;
      }
      present.push_back(level);
      ReadMap(folder + "/map.ini", level);
      ReadTasks(folder + "/task.ini", level);
    }
  }
  void ReadMap(const std::string& map, i32 level) {
    cIniSectionList sections;
    sections.Load(map.c_str());
    for (i32 i = 0; i < sections.Count(); ++i) {
      const std::string file = sections.SourceFile(i);
      const std::string section = sections.Name(i);
      const std::string type = Key(file, section, "type");
      if (type.empty()) continue;
      const std::string subType = Key(file, section, "subType");
      Place(FindObjectKind(HashString(type.c_str()), HashString(subType.c_str())), level);
      if (type != "buildingPlace") continue;
      for (i32 b = 1;; ++b) {
        const std::string offer = Key(file, section + "_B" + std::to_string(b), "id");
        if (offer.empty()) break;
        Place(FindObjectKind(ObjectTypeKey::building, HashString(offer.c_str())), level);
      }
    }
  }
  void Place(const cObjectKind* kind, i32 level) {
    if (kind != nullptr) placed[kind].insert(level);
  }
  void ReadTasks(const std::string& file, i32 level) {
    std::vector<char> buffer(1 << 14, '\0');
    iniGetSections(file.c_str(), buffer.data(), static_cast<int>(buffer.size()) - 1);
    for (const char* p = buffer.data(); *p != '\0'; p += std::strlen(p) + 1) {
      const std::string type = Key(file, p, "type");
      tasks[type].insert(level);
      taskWords[level].push_back(type + " " + Key(file, p, "resource"));
    }
  }
  bool HasTask(i32 level, const std::string& word) const {
    const auto found = taskWords.find(level);
    if (found == taskWords.end()) return false;
    for (const std::string& w : found->second) {
      if (w == word || w.rfind(word + " ", 0) == 0) return true;
    }
    return false;
  }
  bool Present(i32 level) const {
    for (i32 l : present) {
      if (l == level) return true;
    }
    return false;
  }
};

// The kinds with a filled creator, less the plain stand-ins and the exempt type words.
std::vector<std::pair<const cObjectKind*, std::string>> RequiredKinds() {
  std::vector<std::pair<const cObjectKind*, std::string>> kinds;
  for (i32 r = 0; r < ObjectTypeRowCount(); ++r) {
    const cObjectTypeRow& row = ObjectTypeRows()[r];
    bool exempt = false;
    for (const char* word : kExempt) exempt = exempt || std::string(row.type) == word;
    if (exempt) continue;
    for (i32 k = 0; k < row.kindCount; ++k) {
      const cObjectKind& kind = row.kinds[k];
      if (!kind.creator.Filled() || std::string(kind.className) == "Map::cObject") continue;
      kinds.emplace_back(&kind, KindName(kind, row.type));
    }
  }
  return kinds;
}

// The required kinds on fewer than two levels, each with its count.
std::vector<std::string> KindsShort(const cCampaignContent& c) {
  std::vector<std::string> shortOnes;
  for (const auto& [kind, name] : RequiredKinds()) {
    const auto found = c.placed.find(kind);
    const size_t levels = found == c.placed.end() ? 0 : found->second.size();
    if (levels < 2) shortOnes.push_back(name + " (" + std::to_string(levels) + ")");
  }
  return shortOnes;
}

std::vector<std::string> TaskKindsAbsent(const cCampaignContent& c) {
  std::vector<std::string> absent;
  for (const char* word : kTaskKinds) {
    if (c.tasks.count(word) == 0) absent.push_back(word);
  }
  return absent;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
  return text.empty() ? "none" : text;
}

std::string Joined(const std::vector<i32>& numbers) {
  std::vector<std::string> words;
  for (i32 n : numbers) words.push_back(std::to_string(n));
  return Joined(words);
}

class CampaignCoverage : public ::testing::Test {
protected:
  void SetUp() override { iniFreeAll(); }
  void TearDown() override { iniFreeAll(); }
};

// The count itself on a made-up campaign of two levels: a kind placed twice on one level counts
// one level; a sawmill only offered on a place counts as placed; an included file's sections
// count; a stand-in type counts nothing.
TEST_F(CampaignCoverage, TheCountTakesEveryLevelOnceWithOffersAndIncludes) {
  testsupport::TempDir dir;
  dir.write("data/maps/1/map.ini",
            "[Include]\n0=" + dir.file("data/maps/1/more.ini") +
                "\n[TreeA]\ntype=simple\nsubType=tree\n[TreeB]\ntype=simple\nsubType=tree\n"
                "[Place]\ntype=buildingPlace\n[Place_B1]\nid=sawMill\n[Place_B2]\nid=quarry\n"
                "[Rock]\ntype=simple\nsubType=rock\n");
  dir.write("data/maps/1/more.ini", "[Cave]\ntype=cave\n");
  dir.write("data/maps/1/task.ini", "[A]\ntype=collectResource\nresource=Clothes\n[B]\ntype=pick\n");
  dir.write("data/maps/3/map.ini", "[Tree]\ntype=simple\nsubType=tree\n[Mill]\ntype=building\nsubType=sawMill\n");
  dir.write("data/maps/3/task.ini", "[A]\ntype=sledge\n");
  cCampaignContent c;
  c.Read(dir.path());
  EXPECT_EQ(c.present, (std::vector<i32>{1, 3}));
  EXPECT_EQ(c.missing.size(), size_t(kCampaignLevels - 2));
  struct Case {
    u32 type;
    const char* subType;
    std::set<i32> levels;
  } cases[] = {
      {ObjectTypeKey::simple, "tree", {1, 3}},
      {ObjectTypeKey::building, "sawMill", {1, 3}},
      {ObjectTypeKey::building, "quarry", {1}},
      {ObjectTypeKey::cave, "", {1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.subType);
    const cObjectKind* kind = FindObjectKind(k.type, HashString(k.subType));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(c.placed[kind], k.levels);
  }
  const std::vector<std::string> shortOnes = KindsShort(c);
  const std::string listed = Joined(shortOnes);
  EXPECT_EQ(listed.find("simple/tree"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("building/sawMill"), std::string::npos) << listed;
  EXPECT_NE(listed.find("building/quarry (1)"), std::string::npos) << listed;
  EXPECT_NE(listed.find("cave/* (1)"), std::string::npos) << listed;
  EXPECT_NE(listed.find("altar/* (0)"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Map::cObject"), std::string::npos);
  EXPECT_EQ(listed.find("icon/"), std::string::npos) << "exempt";
  EXPECT_TRUE(c.HasTask(1, "collectResource Clothes"));
  EXPECT_FALSE(c.HasTask(3, "collectResource Clothes"));
  EXPECT_TRUE(c.HasTask(3, "sledge"));
  EXPECT_EQ(Joined(TaskKindsAbsent(c)), "repair, build, fire, baloon, ship, warmPersons");
}

// The test's own list of task words is the nine the tasks are made from.
TEST_F(CampaignCoverage, TheNineTaskWordsAreTheKindsOfTask) {
  for (const char* word : kTaskKinds) {
    SCOPED_TRACE(word);
    std::unique_ptr<Task::cLevelTask> task(Task::NewLevelTaskOfKind(word));
    EXPECT_NE(task, nullptr);
  }
  EXPECT_EQ(std::size(kTaskKinds), 9u);
}

TEST_F(CampaignCoverage, TheLevelsThatEndAnEpisodeHoldTheirEndingTask) {
  maptest::ScopedFolder folder{HV_RUN_DIR};
  cCampaignContent c;
  c.Read(".");
  struct Case {
    i32 level;
    const char* task;
  } cases[] = {{10, "collectResource Clothes"}, {20, "sledge"}, {30, "ship"}};
  for (const Case& e : cases) {
    SCOPED_TRACE(e.level);
    if (!c.Present(e.level)) continue;
    EXPECT_TRUE(c.HasTask(e.level, e.task)) << "level " << e.level << " has no " << e.task << " task";
  }
}

TEST_F(CampaignCoverage, EveryKindIsPlayedOnTwoLevelsAndEveryTaskKindOnOne) {
  maptest::ScopedFolder folder{HV_RUN_DIR};
  cCampaignContent c;
  c.Read(".");
  ASSERT_FALSE(c.present.empty());
  const std::vector<std::string> shortOnes = KindsShort(c);
  const std::vector<std::string> absent = TaskKindsAbsent(c);
  if (!c.missing.empty()) {
    GTEST_SKIP() << "levels still missing: " << Joined(c.missing) << "; kinds on fewer than two levels so far: "
                 << Joined(shortOnes) << "; task kinds not set so far: " << Joined(absent);
  }
  EXPECT_TRUE(shortOnes.empty()) << "kinds on fewer than two levels: " << Joined(shortOnes);
  EXPECT_TRUE(absent.empty()) << "task kinds on no level: " << Joined(absent);
}

}  // namespace
