/*
 * Checks how a level's economy data is read: the name trie that maps building kinds to numbers,
 * the balance file, the building options as ini and as binary records, and the table from building
 * kind to produced resource. Most tests write a small file into a temporary folder, read it and
 * compare the fields. Where the error log matters, the read runs in a child process that moves
 * into the folder and opens its log there; the parent then compares the exit status, the values
 * the child wrote out and the log.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/sys/log.h"
#include "game/core/util/allocator.h"
#include "game/core/util/binary_stream.h"
#include "game/core/economy/building_option.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/name_trie.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_store.h"
#include "support/temp_dir.h"

namespace {

// The resource name table is shared by the whole process, so it is made before each test and
// destroyed after it.
class BalanceTest : public ::testing::Test {
protected:
  void SetUp() override { CreateResourceNameTable(); }
  void TearDown() override { DestroyResourceNameTable(); }
  testsupport::TempDir folder_;
};

TEST(NameTrie, PrefixOverwriteAndMisses) {
  cArenaAllocator arena(1000, 4);
  // The same steps run with no allocator and with an arena, since the nodes come from a different
  // place in each case.
  for (cAllocator* allocator : {static_cast<cAllocator*>(nullptr), static_cast<cAllocator*>(&arena)}) {
    cNameTrie trie(allocator);
    EXPECT_EQ(trie.Find("cowFarm"), nullptr);
    trie.Set("cowFarm", 3);
    trie.Set("cottonFarm", 5);
    // An empty or null name is ignored: nothing is stored at the root, and Find("") below still
    // gives null.
    trie.Set("", 9);
    trie.Set(nullptr, 9);
    const cNameTrieNode* cow = trie.Find("cow");
    ASSERT_NE(cow, nullptr);
    // Find returns the node of a mere prefix too. "cow" is only a step on the way to "cowFarm", so
    // a caller has to test terminal before it uses the value.
    EXPECT_EQ(cow->terminal, 0);
    ASSERT_NE(trie.Find("cowFarm"), nullptr);
    EXPECT_EQ(trie.Find("cowFarm")->value, 3u);
    EXPECT_EQ(trie.Find("cottonFarm")->value, 5u);
    trie.Set("cowFarm", 8);
    EXPECT_EQ(trie.Find("cowFarm")->value, 8u);
    // Storing the prefix itself marks the existing node and leaves the longer name below it alone.
    trie.Set("cow", 1);
    EXPECT_EQ(trie.Find("cow")->terminal, 1);
    EXPECT_EQ(trie.Find("cowFarm")->value, 8u);
    EXPECT_EQ(trie.Find("cowFarmer"), nullptr);
    EXPECT_EQ(trie.Find("sheep"), nullptr);
    EXPECT_EQ(trie.Find(""), nullptr);
    trie.Clear();
    EXPECT_TRUE(trie.Empty());
    EXPECT_EQ(trie.Find("cowFarm"), nullptr);
  }
  // The nodes of the second pass really came from the arena, and clearing the trie did not bring
  // its use back to 0.
  EXPECT_GT(arena.Used(), 0u);
}

TEST_F(BalanceTest, ReadsEveryKey) {
  const std::string file = folder_.write("balance.ini",
                                         "[Main]\nbIsFog=5\ntBonusTime=60000\ntLevelTime=120000\ntDarkTime=30000\n"
                                         "iWorkersSkin=2\niBuildingBrokenOnThunder3=40\ntScoreBonusPeriodMin=5000\n"
                                         "tScoreBonusPeriodMax=9000\niEpisode=1\n"
                                         "[Resources]\nWorker=2\nWood=15\n[ResourceHarvest]\nWood=1\n"
                                         "[Buildings]\ncowFarm=3\nsawMill=1\nunknownKind=4\n");
  cLevelBalance b;
  b.Read(file.c_str());
  // The fog is a flag: the 5 in the file is stored as 1.
  EXPECT_EQ(b.fog, 1);
  EXPECT_EQ(b.tBonusTime, 60000);
  EXPECT_EQ(b.tLevelTime, 120000);
  EXPECT_EQ(b.tDarkTime, 30000);
  EXPECT_EQ(b.workersSkin, 2);
  EXPECT_EQ(b.thunderChance3, 40);
  EXPECT_EQ(b.tScoreBonusPeriodMin, 5000);
  EXPECT_EQ(b.tScoreBonusPeriodMax, 9000);
  EXPECT_EQ(b.episode, 1);
  EXPECT_EQ(b.startingStock[ResourceWood], 15);
  EXPECT_EQ(b.startingStock[ResourceWorker], 2);
  EXPECT_EQ(b.harvest[ResourceWood], 1);
  EXPECT_EQ(b.harvest[ResourceStone], 0);
  EXPECT_EQ(b.BuildingNumber("cowFarm"), 3);
  EXPECT_EQ(b.BuildingNumber("quarry"), 0);
  // The file gives this kind 4, but a kind the balance does not know is dropped, so it reads like
  // one that was never named.
  EXPECT_EQ(b.BuildingNumber("unknownKind"), 0);
  const cNameTrieNode* prefix = b.buildings.Find("cow");
  ASSERT_NE(prefix, nullptr);
  EXPECT_EQ(prefix->terminal, 0);

  // The next level's file without a section "Main" resets the clock and the fog.
  const std::string bare = folder_.write("bare.ini", "[Buildings]\ncowFarm=1\n");
  // The same object is read again, so anything kept from the first file would show: the stock of
  // 15 wood and the one sawMill have to go as well.
  b.Read(bare.c_str());
  EXPECT_EQ(b.fog, 0);
  EXPECT_EQ(b.tBonusTime, 0);
  EXPECT_EQ(b.tLevelTime, 0);
  EXPECT_EQ(b.tDarkTime, 0);
  EXPECT_EQ(b.startingStock[ResourceWood], 0);
  EXPECT_EQ(b.BuildingNumber("cowFarm"), 1);
  EXPECT_EQ(b.BuildingNumber("sawMill"), 0);
}

TEST_F(BalanceTest, SampleLevelBalance) {
  cLevelBalance b;
  b.Read((std::string(HV_CONTENT_DIR) + "/maps/1/balance.ini").c_str());
  EXPECT_GT(b.tLevelTime, 0);
  EXPECT_GT(b.startingStock[ResourceWorker], 0);
  EXPECT_EQ(b.BuildingNumber("barn"), 1);
}

// In a child in the folder (its gerr.log there): balance.ini read twice, its clock, skin and
// stock written to values.txt as "key=value" lines.
int ReadBalanceIn(void* folder) {
  // The working directory belongs to the whole process, which is why this runs in a child. The
  // return value becomes the exit status: 2 for the folder, 3 for the output file, 0 for success.
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  // The log is opened after the move, so that gerr.log lands in the test's folder.
  logOpen();
  CreateResourceNameTable();
  cLevelBalance b;
  b.Read("balance.ini");
  // The second read meets the same bad values again; the callers count the notes over both reads
  // and expect one of each.
  b.Read("balance.ini");
  std::ofstream out("values.txt");
  out << "tBonusTime=" << b.tBonusTime << "\ntLevelTime=" << b.tLevelTime << "\ntDarkTime=" << b.tDarkTime
      << "\ntScoreBonusPeriodMin=" << b.tScoreBonusPeriodMin << "\ntScoreBonusPeriodMax=" << b.tScoreBonusPeriodMax
      << "\niWorkersSkin=" << b.workersSkin << "\nbIsFog=" << int(b.fog) << "\n";
  for (i32 i = 0; i < kResourceCount; ++i) out << GetResourceName(i) << "=" << b.startingStock[i] << "\n";
  out << "harvestWood=" << b.harvest[ResourceWood] << "\nsawMill=" << b.BuildingNumber("sawMill") << "\n";
  return out ? 0 : 3;
}

// Splits each line at its first "=", so a value may hold further ones. Lines without "=" are
// skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> ReadValues(const std::string& file) {
  std::map<std::string, std::string> values;
  std::istringstream lines(testsupport::readFile(file));
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find('=');
    if (at != std::string::npos) values[line.substr(0, at)] = line.substr(at + 1);
  }
  return values;
}

// Counts the places where part occurs, not whole lines; the two agree as long as part occurs once
// in a line. The search goes on one character after each hit, so overlapping hits count too.
int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A value outside its range is taken as the nearer end, garbage as 0, and each is noted once
// with its file, section and key; sound values pass unnoted.
TEST_F(BalanceTest, ValuesOutsideTheirRangesAreClampedAndNotedOnce) {
  struct Case {
    const char* line;  // in the section below
    const char* section;
    // The key in values.txt, which can differ from the one in the file: the harvest's Wood is
    // written as harvestWood, because Wood is already the stock.
    const char* key;
    const char* value;  // as read
    const char* note;   // "" for none
  };
  // The ends of a range belong to it: 86400000 ms and 1000000000 pass without a note. 99999999999
  // does not fit in 32 bits, yet its note shows all its digits, so the range is checked before the
  // number is narrowed.
  const Case cases[] = {
      {"tBonusTime=99999999999", "Main", "tBonusTime", "86400000",
       "balance.ini [Main] tBonusTime: 99999999999 is outside 0..86400000 ms; 86400000 is used"},
      {"tLevelTime=2147483647", "Main", "tLevelTime", "86400000",
       "balance.ini [Main] tLevelTime: 2147483647 is outside 0..86400000 ms; 86400000 is used"},
      {"tDarkTime=-2", "Main", "tDarkTime", "0", "balance.ini [Main] tDarkTime: -2 is outside 0..86400000 ms; 0 is used"},
      {"tScoreBonusPeriodMin=86400000", "Main", "tScoreBonusPeriodMin", "86400000", ""},
      {"tScoreBonusPeriodMax=soon", "Main", "tScoreBonusPeriodMax", "0",
       "balance.ini [Main] tScoreBonusPeriodMax: \"soon\" is not a number; 0 is used"},
      {"iWorkersSkin=2147483647", "Main", "iWorkersSkin", "99",
       "balance.ini [Main] iWorkersSkin: 2147483647 is outside 0..99; 99 is used"},
      {"bIsFog=1", "Main", "bIsFog", "1", ""},
      {"Wood=2147483647", "Resources", "Wood", "1000000000",
       "balance.ini [Resources] Wood: 2147483647 is outside 0..1000000000; 1000000000 is used"},
      {"Stone=-7", "Resources", "Stone", "0", "balance.ini [Resources] Stone: -7 is outside 0..1000000000; 0 is used"},
      {"Worker=100000", "Resources", "Worker", "50", "balance.ini [Resources] Worker: 100000 is outside 0..50; 50 is used"},
      {"Water=1000000000", "Resources", "Water", "1000000000", ""},
      {"Wood=x", "ResourceHarvest", "harvestWood", "0", "balance.ini [ResourceHarvest] Wood: \"x\" is not a number; 0 is used"},
      {"sawMill=3", "Buildings", "sawMill", "3", ""},
  };
  std::map<std::string, std::string> sections;
  // Lines are gathered by section first, so that each section header appears once in the file,
  // whatever the order of the cases.
  for (const Case& c : cases) sections[c.section] += std::string(c.line) + "\n";
  std::string text;
  for (const auto& [name, lines] : sections) text += "[" + name + "]\n" + lines;
  folder_.write("balance.ini", text);
  const int status = testsupport::runInChild(ReadBalanceIn, const_cast<char*>(folder_.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::map<std::string, std::string> values = ReadValues(folder_.file("values.txt"));
  const std::string log = testsupport::readFile(folder_.file("gerr.log"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A key the child did not write shows as "(none)" and fails this case alone; at() on its own
    // would throw and end the test.
    EXPECT_EQ(values.count(c.key) ? values.at(c.key) : "(none)", c.value);
    if (c.note[0] != '\0') {
      EXPECT_EQ(CountLines(log, c.note), 1) << log;
    }
  }
  // The header's two lines and one line per note.
  int notes = 0;
  for (const Case& c : cases) notes += c.note[0] != '\0' ? 1 : 0;
  // The exact total also catches a note on a sound value or a repeat from the second read: nine
  // cases have a note, so the log has 2 + 9 = 11 lines.
  EXPECT_EQ(CountLines(log, "\n"), 2 + notes) << log;
}

// A file the level cannot use leaves every value 0 and is noted once.
TEST_F(BalanceTest, MissingEmptyAndGarbageFilesAreNoted) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no file
    const char* note;
  };
  // The last case is well formed but misses by name: tBonus is not tBonusTime, and [Resource] is
  // not [Resources]. Such a file counts as holding no keys, just like the empty one.
  const Case cases[] = {
      {"missing", nullptr, "balance.ini: no such file; the level's balance is all 0"},
      {"empty", "", "balance.ini: holds none of the balance's keys; the level's balance is all 0"},
      {"garbage", "\x89PNG\r\n\x1a\n\x01\xff=\x02[\x7f", "balance.ini: holds none of the balance's keys; the level's balance is all 0"},
      {"other keys", "[Main]\ntBonus=5\n[Resource]\nWood=3\n",
       "balance.ini: holds none of the balance's keys; the level's balance is all 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, so the "missing" case finds no balance.ini and no log carries
    // notes of another case.
    testsupport::TempDir folder;
    if (c.bytes != nullptr) folder.write("balance.ini", c.bytes);
    const int status = testsupport::runInChild(ReadBalanceIn, const_cast<char*>(folder.path().c_str()));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::map<std::string, std::string> values = ReadValues(folder.file("values.txt"));
    for (const char* key : {"tBonusTime", "tLevelTime", "Worker", "Wood", "bIsFog"}) EXPECT_EQ(values.at(key), "0") << key;
    const std::string log = testsupport::readFile(folder.file("gerr.log"));
    EXPECT_EQ(CountLines(log, c.note), 1) << log;
  }
}

TEST_F(BalanceTest, BuildingOptionIniRoundTrip) {
  const std::string file = folder_.write("place.ini",
                                         "[opt]\nid=sawMill\nisDisabled=1\nisPreferable=3\nPerson_Build_Time=9000\n"
                                         "Person_Build_Time_Wood=6\nupgradeLevel=1\nupgradeLevelMax=3\n"
                                         "resourceValue=2\nresourceValue2=7\ncanBeBroken=1\nbrokePeriodMin=100\n"
                                         "brokePeriodMax=200\nplaceResourcePeriod1=300\nplaceResourcePeriod2=400\n");
  cBuildingOption o;
  // What the constructor gives before any file is read; the checks after ReadIni show which of
  // these values survive.
  EXPECT_EQ(o.params.times[OperationBuild], 5000);
  EXPECT_EQ(o.enabled, 1);
  EXPECT_EQ(o.affordable, 1);
  o.ReadIni(file.c_str(), "opt");
  EXPECT_STREQ(o.id.Text(), "sawMill");
  EXPECT_EQ(o.id.Length(), 7);
  // The file stores the opposite of the field: isDisabled=1 becomes enabled 0, and WriteIni turns
  // it round again below.
  EXPECT_EQ(o.enabled, 0);
  // Another flag: 3 in the file becomes 1.
  EXPECT_EQ(o.isPreferable, 1);
  EXPECT_EQ(o.params.times[OperationBuild], 9000);
  // The file names no repair time, and it reads as 0, not as the 5000 the build time starts with.
  EXPECT_EQ(o.params.times[OperationRepair], 0);
  EXPECT_EQ(o.params.costs.At(OperationBuild, ResourceWood), 6);
  EXPECT_EQ(o.upgradeAmounts.amounts[0], 2);
  // The number in the key is the slot: resourceValue2 fills slot 2, not slot 1, and the key
  // without a number fills slot 0.
  EXPECT_EQ(o.upgradeAmounts.amounts[2], 7);
  EXPECT_EQ(o.canBeBroken, 1);
  EXPECT_EQ(o.placeResourcePeriod2, 400);

  const std::string out = folder_.file("out.ini");
  o.WriteIni(out.c_str(), "opt");
  EXPECT_NE(testsupport::readFile(out).find("isDisabled=1"), std::string::npos);
  cBuildingOption back;
  back.ReadIni(out.c_str(), "opt");
  EXPECT_STREQ(back.id.Text(), "sawMill");
  EXPECT_EQ(back.enabled, 0);
  EXPECT_EQ(back.brokePeriodMax, 200);
  EXPECT_EQ(back.params.costs.At(OperationBuild, ResourceWood), 6);
}

// An id too long for the field is refused whole, with a logged error (gerr.log of the folder the
// child moves to), never cut to its first 99 characters.
int readLongIdIn(void* folder) {
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  std::FILE* file = std::fopen("long.ini", "wb");
  if (!file) return 3;
  std::fprintf(file, "[opt]\nid=%s\n", std::string(120, 'k').c_str());
  std::fclose(file);
  cBuildingOption o;
  o.ReadIni("long.ini", "opt");
  // An empty id means it was refused. 4 tells a kept id from a failed setup, which returns 2 or 3.
  return o.id.Length() == 0 ? 0 : 4;
}

TEST_F(BalanceTest, BuildingOptionIdTooLongIsRefused) {
  const int status = testsupport::runInChild(readLongIdIn, const_cast<char*>(folder_.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the id was kept cut";
  const std::string log = testsupport::readFile(folder_.file("gerr.log"));
  // The message quotes the refused id in full, all 120 characters.
  EXPECT_NE(log.find("building option id longer than 99 characters refused: " + std::string(120, 'k')),
            std::string::npos)
      << log;
}

TEST_F(BalanceTest, BuildingOptionBinaryRecord) {
  const std::string file = folder_.file("opt.bin");
  cBuildingOption empty;
  cBuildingOption named;
  named.id.Append("quarry");
  named.enabled = 0;
  named.upgradeLevelMax = 2;
  named.placeResourcePeriod2 = 77;
  {
    // The block ends the writer's life, so that the file is complete before it is read back.
    cBinaryStream out;
    ASSERT_TRUE(out.OpenWrite(file.c_str()));
    empty.WriteBinary(out);
    named.WriteBinary(out);
  }
  const std::string bytes = testsupport::readFile(file);
  // The length byte and the fixed fields make 349 bytes. An empty id adds nothing to them;
  // "quarry" adds 7, one more than its six letters, so the file has 349 + 349 + 7 = 705 bytes.
  const size_t emptySize = 1 + 292 + 4 * 5 + 16 + 4 * 5;
  ASSERT_EQ(bytes.size(), emptySize + emptySize + 7);
  EXPECT_EQ(bytes[0], 0);
  // 5000 is 0x1388, so the low byte 0x88 comes first. The cast is needed because a plain char may
  // be negative here.
  EXPECT_EQ(u8(bytes[1]), 5000 & 0xFF);  // the first time follows the length byte at once
  cBinaryStream in;
  ASSERT_TRUE(in.OpenRead(file.c_str()));
  cBuildingOption a, b;
  EXPECT_TRUE(a.ReadBinary(in));
  EXPECT_TRUE(b.ReadBinary(in));
  EXPECT_STREQ(a.id.Text(), "");
  EXPECT_EQ(a.enabled, 1);
  EXPECT_STREQ(b.id.Text(), "quarry");
  EXPECT_EQ(b.enabled, 0);
  EXPECT_EQ(b.upgradeLevelMax, 2);
  EXPECT_EQ(b.placeResourcePeriod2, 77);
  // Both records are used up, and a read at the end of the file reports failure.
  EXPECT_FALSE(a.ReadBinary(in));
}

TEST(BuildingOptionList, MovesToTheHeapAtThe20th) {
  cBuildingOptionList list;
  cBuildingOption o;
  for (i32 i = 0; i < 19; ++i) {
    // The index marks each option, so the loop after the move can tell that all 20 were carried
    // over in order.
    o.sortIndex = i;
    list.Add(o);
  }
  EXPECT_FALSE(list.OnHeap());
  o.sortIndex = 19;
  list.Add(o);
  EXPECT_TRUE(list.OnHeap());
  // The 20th option does not fit beside the first 19, so the list moves all of them to a heap
  // block with room for 40.
  EXPECT_EQ(list.HeapCapacity(), 40);
  for (i32 i = 0; i < 20; ++i) EXPECT_EQ(list.At(i).sortIndex, i);
  // 25 and 20 are past the count of 20, though within the capacity. At answers with a spare record
  // instead of failing, and what is written to it does not last: the next bad index shows the
  // default values again.
  list.At(25).sortIndex = 99;
  list.At(25).enabled = 0;
  const cBuildingOption& bad = list.At(20);
  EXPECT_EQ(bad.sortIndex, 0);
  EXPECT_EQ(bad.enabled, 1);
  EXPECT_EQ(bad.params.times[OperationUpgrade], 5000);
}

TEST(ResourceBuildingTable, ProducedResources) {
  cResourceBuildingTable::Fill();
  struct Case {
    const char* kind;
    i32 resource;
  };
  // 12 is the answer for a name that produces nothing: a building such as the barn, the bare
  // prefix "cow" and the empty string. Two kinds may share a resource, as cowFarm and goatFarm do
  // with 6.
  const Case cases[] = {{"sawMill", 2},   {"waterTower", 1}, {"beeGarden", 7}, {"cottonFarm", 5},
                        {"grainFarm", 4}, {"cowFarm", 6},    {"goatFarm", 6},  {"sheepFarm", 11},
                        {"quarry", 3},    {"weavery", 10},   {"barn", 12},     {"cow", 12}, {"", 12}};
  for (const Case& c : cases) EXPECT_EQ(cResourceBuildingTable::ProducedResource(c.kind), c.resource) << c.kind;
  EXPECT_EQ(cResourceBuildingTable::Find("barn"), nullptr);
  const cNameTrieNode* cow = cResourceBuildingTable::Find("cow");
  ASSERT_NE(cow, nullptr);
  // Find hands out the prefix node although "cow" is no kind; the 12 above shows that
  // ProducedResource does not take such a node for an entry.
  EXPECT_EQ(cow->terminal, 0);
  cResourceBuildingTable::Destroy();
  // The table is shared, so it is destroyed here at the end; a lookup after that is still allowed
  // and finds nothing.
  EXPECT_EQ(cResourceBuildingTable::Find("sawMill"), nullptr);
}

}  // namespace
