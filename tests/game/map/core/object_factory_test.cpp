/*
 * Checks how type and subType words become map objects, from the table that picks a class up to
 * whole records with children. The table tests look kinds up by the hashes of their words and
 * build them with or without an arena. The factory tests use a fresh factory for each test and
 * create objects from words, ini sections, binary records and child templates. Templates need
 * their factory set before they are loaded, and a dispatcher must be in place before creation
 * where subscriptions are checked. Objects are released by the tests themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/util/allocator.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/object_factory.h"
#include "game/map/core/object_type_table.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

namespace F = Map::ObjectFlags;
using maptest::Bytes;

// An unknown pair gives an empty list, the same as a kind without events, so a caller that must
// tell them apart checks the kind first.
std::vector<i32> EventsOf(const char* type, const char* subType) {
  const cObjectKind* kind = FindObjectKind(HashString(type), HashString(subType));
  if (kind == nullptr) return {};
  return std::vector<i32>(kind->events.ids, kind->events.ids + kind->events.count);
}

// A subType without a row of its own falls to the last kind of its type: "creature" with "dragon"
// gives a plain Map::cObject that still has the events 5 and 8. The lists are compared in table
// order, so reordering ids fails here. Buildings share the tail 66, 51, 55, 53, 15, 5, 8, with a
// class's own ids in front, such as 27 and 29 for the school.
TEST(ObjectTypeTable, RowsSelectTheirClassAllocationAndEventsInOrder) {
  struct Case {
    const char* type;
    const char* subType;
    const char* className;
    ObjectAllocation allocation;
    std::vector<i32> events;
  } cases[] = {
      {"person", "", "Map::cPerson", ObjectAllocation::Arena, {}},
      {"frozenPerson", "x", "Map::cFrozenPerson", ObjectAllocation::Heap, {51, 55, 53, 56, 30, 5, 8}},
      {"fire", "", "Map::cFire", ObjectAllocation::Heap, {51, 55, 53, 5, 8}},
      {"simple", "tree", "Map::cTree", ObjectAllocation::Arena, {}},
      {"simple", "bonusScorePlace", "Map::cObject", ObjectAllocation::Heap, {}},
      {"totem", "", "Map::cTotem", ObjectAllocation::Arena, {51, 55, 53, 5, 8, 49}},
      {"baloon", "", "Map::cBaloon", ObjectAllocation::Arena, {18, 26, 27, 54}},
      {"sledge", "", "Map::cSledge", ObjectAllocation::Arena, {54, 27}},
      {"ship", "", "Map::cShip", ObjectAllocation::Arena, {27, 54}},
      {"vegetableField", "", "Map::cVegetableField", ObjectAllocation::Heap, {51, 55, 53, 9, 5, 8}},
      {"buildingPlace", "place", "Map::cBuildingPlace", ObjectAllocation::Heap, {18, 19, 5, 8}},
      {"creature", "flock", "Map::cCreaturesFlock", ObjectAllocation::Heap, {82, 83, 5, 8}},
      {"creature", "snake", "Map::cSimpleSnake", ObjectAllocation::Heap, {66, 71, 5, 8}},
      {"creature", "patrol", "Map::cPatrolCreature", ObjectAllocation::Arena, {5, 8}},
      {"creature", "dragon", "Map::cObject", ObjectAllocation::Heap, {5, 8}},
      {"bonus", "shaman", "Map::cShaman", ObjectAllocation::Heap, {82, 51, 55, 53, 5, 8}},
      {"bonus", "snowLeopard", "Map::cObstacleCreature", ObjectAllocation::Heap, {51, 55, 53, 5, 8}},
      {"bonus", "chest", "Map::cChest", ObjectAllocation::Arena, {51, 55, 53, 5, 8}},
      {"bonus", "stone", "Map::cBonus", ObjectAllocation::Heap, {51, 55, 53, 5, 8}},
      {"building", "barn", "Map::cBarn", ObjectAllocation::Arena, {66, 51, 55, 53, 15, 5, 8}},
      {"building", "school", "Map::cSchool", ObjectAllocation::Arena, {27, 29, 66, 51, 55, 53, 15, 5, 8}},
      {"building", "hospital", "Map::cHospital", ObjectAllocation::Arena, {56, 80, 66, 51, 55, 53, 15, 5, 8}},
      {"building", "factory", "Map::cPlant", ObjectAllocation::Arena, {66, 51, 55, 53, 15, 5, 8}},
      {"building", "weavery", "Map::cResourceBuilding", ObjectAllocation::Arena, {66, 51, 55, 53, 15, 5, 8}},
      {"building", "castle", "Map::cObject", ObjectAllocation::Heap, {66, 51, 55, 53, 15, 5, 8}},
      {"buildingFire", "", "Map::cBuildingFire", ObjectAllocation::Heap, {51, 55, 53}},
      {"buildingTable", "", "Map::cBuildingTable", ObjectAllocation::Arena, {}},
      {"icon", "operation", "Icon::cOperationBar", ObjectAllocation::Heap, {34}},
      {"icon", "upgradeLevel", "Icon::cUpgradeLevel", ObjectAllocation::Arena, {17}},
      {"icon", "upgradeHint", "Icon::cUpgradeInfo", ObjectAllocation::Arena, {}},
      {"icon", "sparkle", "Map::cIcon", ObjectAllocation::Heap, {}},
      {"fx", "rainDrop", "Fx::cRainDropArea", ObjectAllocation::Arena, {}},
      {"fx", "aurora", "Map::cObject", ObjectAllocation::Heap, {}},
      {"bonusPlace", "", "Map::cBonusPlace", ObjectAllocation::Heap, {12}},
      {"rockTotem", "", "Map::cRockTotem", ObjectAllocation::Arena, {49}},
      {"gate", "", "Map::cGate", ObjectAllocation::Arena, {31}},
      {"menuBuilding", "", "Map::cBuildingForMenuMap", ObjectAllocation::Heap, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
    const cObjectKind* kind = FindObjectKind(HashString(c.type), HashString(c.subType));
    ASSERT_NE(kind, nullptr);
    EXPECT_STREQ(kind->className, c.className);
    EXPECT_EQ(kind->allocation, c.allocation);
    EXPECT_EQ(EventsOf(c.type, c.subType), c.events);
  }
  // The fallback works within a known type; an unknown type word or a zero key gives no kind at
  // all.
  EXPECT_EQ(FindObjectKind(HashString("spaceship"), 0), nullptr);
  EXPECT_EQ(FindObjectKind(0, 0), nullptr);
}

// The keys are stored beside the words as separate constants, so each one is compared with the
// hash of its word; a mismatch would make the row impossible to find by that word.
TEST(ObjectTypeTable, EveryWordIsKeyedByItsObjectTypeKey) {
  std::set<u32> types;
  for (i32 r = 0; r < ObjectTypeRowCount(); ++r) {
    const cObjectTypeRow& row = ObjectTypeRows()[r];
    EXPECT_EQ(*row.typeKey, HashString(row.type)) << row.type;
    // Inserting into the set fails for a key already present, which catches a type listed twice as
    // well as two words with the same hash.
    EXPECT_TRUE(types.insert(*row.typeKey).second) << "row twice: " << row.type;
    ASSERT_GT(row.kindCount, 0);
    // The null key marks the kind taken for any other subType. It must come last and be the only
    // one, which the loop below checks by asking for a key on all kinds before it.
    EXPECT_EQ(row.kinds[row.kindCount - 1].subTypeKey, nullptr) << row.type << " ends with its catch-all";
    for (i32 k = 0; k + 1 < row.kindCount; ++k) {
      ASSERT_NE(row.kinds[k].subTypeKey, nullptr) << row.type;
      EXPECT_EQ(*row.kinds[k].subTypeKey, HashString(row.kinds[k].subType)) << row.kinds[k].subType;
    }
  }
  // Adding or removing a type row means changing this number too.
  EXPECT_EQ(ObjectTypeRowCount(), 33);
}

// ConstructObjectKind reports through its last argument where the memory came from, and that
// decides how the object is destroyed: an arena object by calling its destructor in place, a heap
// object by delete.
TEST(ObjectTypeTable, ArenaKindsComeFromTheAllocatorAndHeapKindsNever) {
  cArenaAllocator arena(cArenaAllocator::kLevelBlockSize, 16);
  const cObjectKind arenaKind{nullptr, nullptr, "Map::cObject", ObjectAllocation::Arena, {}, MakeObjectCreator<Map::cObject>()};
  const cObjectKind heapKind{nullptr, nullptr, "Map::cObject", ObjectAllocation::Heap, {}, MakeObjectCreator<Map::cObject>()};
  bool fromArena = false;
  Map::cObject* a = ConstructObjectKind(arenaKind, &arena, fromArena);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(fromArena);
  // The arena was made with an alignment of 16, which the object's address must respect.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  EXPECT_GE(arena.Used(), u32(sizeof(Map::cObject)));
  a->~cObject();
  Map::cObject* h = ConstructObjectKind(heapKind, &arena, fromArena);
  EXPECT_FALSE(fromArena);
  delete h;
  // Without an arena an arena kind is built on the heap, so the flag must be false and delete is
  // right.
  Map::cObject* noArena = ConstructObjectKind(arenaKind, nullptr, fromArena);
  EXPECT_FALSE(fromArena);
  delete noArena;
  cArenaAllocator tiny(64, 16);  // smaller than any object: the allocation fails
  // A full arena gives null and does not fall back to the heap, unlike a missing one, so callers
  // have to expect null.
  EXPECT_EQ(ConstructObjectKind(arenaKind, &tiny, fromArena), nullptr);
  // A kind with an empty creator cannot be built and gives null even though there is room in the
  // arena.
  const cObjectKind notBuilt{nullptr, nullptr, "Map::cBarn", ObjectAllocation::Arena, {}, {}};
  EXPECT_EQ(ConstructObjectKind(notBuilt, &arena, fromArena), nullptr);
}

// Members are destroyed in reverse order, so the factory goes while the animation registry still
// exists.
class Factory : public ::testing::Test {
protected:
  maptest::Animations animations;
  maptest::ScopedFactory factory;
  testsupport::TempDir dir;

  // Runs before the temporary folder is destroyed, so ini data loaded from its files does not
  // outlive the test.
  void TearDown() override { iniFreeAll(); }
};

// Unknown and empty type words still give a plain object and use up an id, which is why the next
// id is 4 after three calls. A null subType is read as an empty one.
TEST_F(Factory, MakesPlainObjectsWithIdsWordsAndKeys) {
  factory->SetNextId(1);
  Map::cObject* a = factory->Create("building", "barn");
  Map::cObject* b = factory->Create("spaceship", "");
  Map::cObject* c = factory->Create("", nullptr);
  EXPECT_EQ((std::vector<i32>{a->id, b->id, c->id}), (std::vector<i32>{1, 2, 3}));
  EXPECT_STREQ(a->type.Text(), "building");
  EXPECT_STREQ(a->subType.Text(), "barn");
  EXPECT_EQ(a->typeKey, ObjectTypeKey::building);
  EXPECT_EQ(a->subTypeKey, ObjectTypeKey::barn);
  EXPECT_EQ(b->subType.Length(), 0);
  EXPECT_EQ(b->subTypeKey, 0u);
  EXPECT_EQ(c->typeKey, 0u);
  // "barn" is an arena kind, but no arena is set on this factory, so it carries DeleteOnRemove and
  // is deleted like the other two.
  for (Map::cObject* o : {a, b, c}) {
    EXPECT_TRUE(o->Has(F::DeleteOnRemove));
    EXPECT_TRUE(o->Has(F::Pickable));
    EXPECT_EQ(o->parentId, -1);
    delete o;
  }
  EXPECT_EQ(factory->NextId(), 4);
}

// A type of 128 bytes is dropped whole, giving key 0, while a subType of 127 bytes is kept in
// full; neither is shortened.
TEST_F(Factory, WordsOver127BytesAreReadAsEmpty) {
  Map::cObject* o = factory->Create(std::string(128, 't').c_str(), std::string(127, 's').c_str());
  EXPECT_EQ(o->typeKey, 0u);
  EXPECT_EQ(o->subType.Length(), 127);
  EXPECT_EQ(o->subTypeKey, HashString(std::string(127, 's').c_str()));
  delete o;
}

// "castle" and "dragon" have no kind of their own but still get the lists of their type's last
// kind. The expected lists are sorted, so the building order 66, 51, 55, 53, 15, 5, 8 appears here
// as 5, 8, 15, 51, 53, 55, 66.
TEST_F(Factory, SubscribesByTheRowEvenForAnUnknownSubType) {
  maptest::LevelEvents level;
  struct Case {
    const char* type;
    const char* subType;
    std::vector<i32> lists;  // sorted
  } cases[] = {
      {"building", "castle", {5, 8, 15, 51, 53, 55, 66}},
      {"bonus", "shaman", {5, 8, 51, 53, 55, 82}},
      {"creature", "dragon", {5, 8}},
      {"simple", "rock", {}},
      {"spaceship", "", {}},
  };
  for (const Case& c : cases) {
    Map::cObject* o = factory->Create(c.type, c.subType);
    factory->Subscribe(o);
    EXPECT_EQ(level.ListsOf(o), c.lists) << c.type << "/" << c.subType;
    // The dispatcher outlives the object, so the object leaves its lists before it is deleted.
    level.dispatcher.Unsubscribe(o);
    delete o;
  }
  // Subscribe goes through the global dispatcher. It is taken away for the call and then put back,
  // so that ListsOf can show that no list was touched.
  gEventDispatcher = nullptr;
  Map::cObject* o = factory->Create("building", "castle");
  factory->Subscribe(o);  // no level: nothing happens
  gEventDispatcher = &level.dispatcher;
  EXPECT_TRUE(level.ListsOf(o).empty());
  delete o;
}

// In a child in the folder: the same pairs made again and again log once each. Every kind of the
// table has its class now, so only an unknown type word is reported.
int MakeUnknownKinds(void*) {
  // This runs in a child process, so it makes a factory of its own and does not use the fixture's.
  cObjectFactory factory;
  for (int i = 0; i < 3; ++i) {
    delete factory.Create("spaceship", "");
    delete factory.Create("meteor", "plume");  // built for any subType: not reported
  }
  delete factory.Create("building", "castle");  // a plain object by the table: not reported
  return 0;
}

TEST_F(Factory, EachUnknownPairIsLoggedOnce) {
  // Running in the test's own folder gives a log holding just this run's lines. The exit status is
  // checked first, because the counts of 0 below would also hold if the child had stopped early.
  ASSERT_EQ(maptest::InChild(dir.path(), MakeUnknownKinds, nullptr), 0);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "\"spaceship\" subType \"\": unknown type word"), 1);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "plume"), 0);
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "castle"), 0);
}

// The offset is added to the stored position: 10 + 5 = 15 and 20 - 5 = 15. A section without a
// type and a missing section add nothing, so one object is left from three calls, with the parent
// id passed in and the section as its name.
TEST_F(Factory, SectionsArePlacedRelativeToTheOffset) {
  const std::string file = dir.write("m.ini", "[A]\ntype=simple\nsubType=rock\nx=10\ny=20\n[NoType]\nx=5\n");
  cObjectList out;
  factory->CreateFromIni(file.c_str(), "A", out, 42, {5, -5});
  factory->CreateFromIni(file.c_str(), "NoType", out, -1, {0, 0});
  factory->CreateFromIni(file.c_str(), "Missing", out, -1, {0, 0});
  ASSERT_EQ(out.Count(), 1);
  EXPECT_EQ(out.At(0)->position, (FloatPoint{15.0f, 15.0f}));
  EXPECT_EQ(out.At(0)->parentId, 42);
  EXPECT_STREQ(out.At(0)->name.Text(), "A");
  DestroyObjects(out);
  EXPECT_EQ(out.Count(), 0);
}

// A template file with one list "rock" of two children, the first at (10, -20).
// The current folder moved to the test's own for a scope, so that a child script is named as the
// content names it: short and relative (a binary-map string holds at most 127 characters,
// whatever the depth of the temporary folder).
class InFolder {
public:
  // The old folder is saved in the initialiser, before the body changes it. As a local of the test
  // body this object also ends before the fixture's temporary folder is destroyed.
  explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

private:
  std::filesystem::path before_;
};

// The templates file in the current folder; its name as the maps give it.
std::string RockTemplates(const testsupport::TempDir& dir) {
  // The list section names its children by number, and they are created in that order. Bar has no
  // x or y, so it sits at the parent's own position.
  dir.write("icons.ini", R"([rock]
isList=1
1=Mark
2=Bar
[Mark]
type=icon
subType=focusMarker
x=10
y=-20
[Bar]
type=icon
subType=operation
)");
  return "icons.ini";
}

// Creating the section already makes the rock's two children from its childScript, so out holds
// three objects with ids 1 to 3. The direct CreateChildren call then clones the same templates
// again as 4 and 5.
TEST_F(Factory, ChildrenAreClonedUnderTheParent) {
  const InFolder here(dir.path());
  const std::string icons = RockTemplates(dir);
  factory->Templates()->SetFactory(&*factory);
  factory->Templates()->Load(icons.c_str());
  // Set after the templates are loaded, so building them cannot shift the ids expected below.
  factory->SetNextId(1);
  const std::string file = dir.write("m.ini", "[R]\ntype=simple\nsubType=rock\nchildScript=" + icons + "\n");
  maptest::LevelEvents level;
  cObjectList out;
  factory->CreateFromIni(file.c_str(), "R", out, -1, {0, 0});
  out.At(0)->SetPosition({0, 0});
  out.At(0)->position = {100.6f, 50.4f};
  cObjectList children;
  factory->CreateChildren(icons.c_str(), "rock", children, out.At(0));
  ASSERT_EQ(out.Count(), 3);
  ASSERT_EQ(children.Count(), 2);
  // The child's offset is added to the parent's rounded position: 101 + 10 = 111 and 50 - 20 = 30.
  EXPECT_EQ(children.At(0)->position, (FloatPoint{111.0f, 30.0f}));
  EXPECT_EQ(children.At(0)->parentId, out.At(0)->id);
  EXPECT_EQ(children.At(0)->id, 4);
  EXPECT_EQ(children.At(1)->id, 5);
  EXPECT_EQ(children.At(1)->subTypeKey, ObjectTypeKey::operation);
  // Clones are subscribed like other new objects: an operation icon listens to event 34 by its
  // table row.
  EXPECT_EQ(level.ListsOf(children.At(1)), (std::vector<i32>{34}));
  EXPECT_EQ(out.At(1)->parentId, out.At(0)->id);
  cObjectList none;
  // A list name not in the file, an empty script and a null parent each create nothing.
  factory->CreateChildren(icons.c_str(), "tree", none, out.At(0));
  factory->CreateChildren("", "rock", none, out.At(0));
  factory->CreateChildren(icons.c_str(), "rock", none, nullptr);
  EXPECT_EQ(none.Count(), 0);
  DestroyObjects(children);
  DestroyObjects(out);
}

// A record holds type, subType, the object's block and the child script name. "rock" finds its
// list and gives three objects, an empty subType finds no list and gives one, and the length byte
// 0xFF counts as negative and is read as an empty word with nothing skipped after it.
TEST_F(Factory, BinaryRecordsReadTheirWordsAndChildScript) {
  const InFolder here(dir.path());
  const std::string icons = RockTemplates(dir);
  factory->Templates()->SetFactory(&*factory);
  factory->Templates()->Load(icons.c_str());
  const std::string block = Bytes().PlainBlock("R", 5, 6).Str(icons).str();
  struct Case {
    const char* what;
    std::string record;
    bool menuLoad;
    i32 objects;
    const char* subType;
    std::vector<i32> childLists;
  } cases[] = {
      {"with children", Bytes().Str("simple").Str("rock").Append(block).str(), false, 3, "rock", {34}},
      {"menu load", Bytes().Str("simple").Str("rock").Append(block).str(), true, 1, "rock", {}},
      {"empty subType", Bytes().Str("simple").U8(0).Append(block).str(), false, 1, "", {}},
      {"negative length", Bytes().Str("simple").U8(0xFF).Append(block).str(), false, 1, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    maptest::LevelEvents level;
    factory->SetMenuLoad(c.menuLoad);
    cBinaryStream stream;
    stream.SetData(c.record.data(), u32(c.record.size()));
    cObjectList out;
    EXPECT_TRUE(factory->CreateFromBinary(stream, out, {100, 0}));
    // The script name must be read even when a menu load makes no children, otherwise the next
    // record would start at the wrong byte.
    EXPECT_EQ(stream.Offset(), c.record.size());
    ASSERT_EQ(out.Count(), c.objects);
    EXPECT_STREQ(out.At(0)->subType.Text(), c.subType);
    EXPECT_EQ(out.At(0)->subTypeKey, HashString(c.subType));
    EXPECT_EQ(out.At(0)->position, (FloatPoint{105.0f, 6.0f}));
    EXPECT_EQ(out.At(0)->parentId, -1);
    // Just the operation icon among the two children listens to this event, so the list holds one
    // observer when children are made and none otherwise.
    EXPECT_EQ(level.dispatcher.GetList(EventWorkStarted).Count(), i32(c.childLists.size()));
    DestroyObjects(out);
  }
  factory->SetMenuLoad(false);
}

// The cuts fall in the type word, in the block and in the script name. The call returns false, but
// the object begun is already in the list, so the caller still has to destroy it.
TEST_F(Factory, RecordEndingEarlyIsReported) {
  const std::string record = Bytes().PlainRecord("simple", "rock", "R", 5, 6).Str("data/x.ini").str();
  for (size_t cut : {size_t(3), size_t(40), record.size() - 3}) {
    cBinaryStream stream;
    stream.SetData(record.data(), u32(cut));
    cObjectList out;
    EXPECT_FALSE(factory->CreateFromBinary(stream, out, {0, 0})) << cut;
    EXPECT_EQ(out.Count(), 1);
    DestroyObjects(out);
  }
}

}  // namespace
