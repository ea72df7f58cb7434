/*
 * Loads the same level from its binary and its text map file and checks that both give the same
 * objects, path grid and fog. Load prepares a map file, starts the level, swaps in a recording
 * path finder and runs the load steps; End has to come before the next Load, because the level
 * lives in globals. Dump and the helpers for single classes turn an object into one line of text,
 * so two loads compare as lists of strings. The later tests write small maps of their own to check
 * the order of the steps, damaged files, ids and menu maps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/buildings/hospital.h"
#include "game/map/buildings/plant.h"
#include "game/map/buildings/resource_building.h"
#include "game/map/buildings/school.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_writer.h"
#include "game/map/core/object_factory.h"
#include "game/map/fire/fire.h"
#include "game/map/fire/frozen_person.h"
#include "game/map/totems/gate.h"
#include "game/map/totems/rock_bridge.h"
#include "game/map/totems/totem.h"
#include "game/map/workers/menu_person.h"
#include "game/map/fog/dark.h"
#include "game/map/fog/fog.h"
#include "game/map/quest/vegetable_field.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

namespace F = Map::ObjectFlags;

// Every stored field of an object but the current animation, and the event lists it is on.
std::string Dump(const Map::cObject& o, maptest::LevelEvents& level) {
  // Text is used because the two levels do not exist at the same time: the first one must still be
  // comparable after End has taken its objects away. A field missing from this line is a
  // difference the tests cannot see.
  std::ostringstream s;
  s << o.id << " parent " << o.parentId << " " << o.type.Text() << "/" << o.subType.Text() << " keys " << o.typeKey
    << "," << o.subTypeKey << " '" << o.name.Text() << "' tag " << o.tag << " ptag " << o.parentTag << " at "
    << o.position.x << "," << o.position.y << " layer " << o.layer << " bound " << o.boundX << "," << o.boundY << ","
    << o.boundXS << "," << o.boundYS << " supports " << o.supportsAmount;
  for (const Point& p : o.supports) s << " " << p.x << "," << p.y;
  s << " obstacle " << o.obstacleX << "," << o.obstacleY << "," << o.obstacleXS << "," << o.obstacleYS << " fog "
    << o.fogAreaDeltaX << "," << o.fogAreaDeltaY << "," << o.fogAreaRadius << "," << o.fogAreaRadius2 << " flags "
    << o.flags << " anims";
  for (int i = 0; i < Map::cObject::kAnimSlots; ++i) {
    s << " " << o.anims[i].idKey << "@" << o.animDeltas[i].x << "," << o.animDeltas[i].y;
  }
  s << " events";
  // An id is listed once per subscription, so an object subscribed twice in one load and once in
  // the other shows up as a difference.
  for (i32 id : level.ListsOf(&o)) s << " " << id;
  return s.str();
}

// A level of the map core: factory with the templates of the run folder's data, the fog, the
// registry of the run folder's animations, a recording path finder and a dispatcher.
class LevelMapTest : public ::testing::Test {
protected:
  // The folder changes first, since the paths below are relative to the run folder. The templates
  // need the factory, so it is made before them, and gFog is set here because the load steps do
  // nothing without a fog.
  void SetUp() override {
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    ASSERT_TRUE(animations_.Load("data/animations.xml"));
    factory_ = std::make_unique<maptest::ScopedFactory>();
    cChildTemplateCache* templates = (*factory_)->Templates();
    for (const char* file : {"data/buildings/icons.ini", "data/bonus/icons.ini", "data/obstacles/icons.ini",
                             "data/person/icons.ini"}) {
      templates->SetFactory(&**factory_);
      templates->Load(file);
    }
    fog_ = std::make_unique<Map::cFog>();
    fog_->Resize(1024, 768);
    Map::gFog = fog_.get();
  }
  // The level ends first, while the fog, the map file and the factory its objects came from are
  // still there. The working folder is restored last.
  void TearDown() override {
    if (gLevelMap != nullptr) End();
    Map::gFog = nullptr;
    ReleaseLevelMapFile();
    factory_.reset();
    folder_.reset();
  }

  // Prepares and starts a level whose objects come from the map files, then runs the steps up
  // to and including last (all of them by default).
  i32 Load(bool binary, const std::string& bin, const std::string& ini, i32 last = 1 << 20) {
    // For n records or sections the steps are 0 to n - 1 for the objects, n for the grid, n + 1
    // for the finish with the darkness, and n + 2 for the fog and the hint marker. With n = 3 that
    // is steps 0 to 5. A smaller last stops early and leaves the remaining steps to the test.
    const i32 n = PrepareLevelMap(binary, bin.c_str(), ini.c_str());
    StartLevelMap();
    // This has to follow StartLevelMap, which sets up the level's own finder, and come before the
    // steps, or the grid and the blocks would go to the finder that is not recorded.
    UseRecordingFinder();
    for (i32 step = 0; step <= n + 2 && step <= last; ++step) cMap::LoadMapStep(step, binary, ini.c_str());
    return n;
  }
  // The level's own path finder gives way to the recording one.
  void UseRecordingFinder() {
    // The check keeps a second call from deleting finder, which is a member of the fixture and not
    // on the heap.
    if (gLevelPathFinder != &finder) delete gLevelPathFinder;
    gLevelPathFinder = &finder;
    gLevelMap->SetPathFinder(&finder);
  }
  // The recording finder is taken back; the level's own goes with the level.
  void End() {
    // Both pointers are cleared before EndLevelMap, so the level cannot free or call a finder it
    // does not own.
    if (gLevelPathFinder == &finder) {
      gLevelPathFinder = nullptr;
      gLevelMap->SetPathFinder(nullptr);
    }
    EndLevelMap();
  }
  std::vector<std::string> Dumps() {
    std::vector<std::string> out;
    for (i32 i = 0; i < gLevelMap->Count(); ++i) out.push_back(Dump(*gLevelMap->At(i), level));
    return out;
  }
  // Looks an object up by the hash of its name, which is its tag; the result is null when the map
  // has no such object.
  Map::cObject* Named(const char* name) { return gLevelMap->FindObjectByTag(HashString(name)); }

  // Declared first, so its dispatcher is in place before the other members are built and goes away
  // only after they are destroyed.
  maptest::LevelEvents level;
  maptest::RecordingFinder finder;
  std::unique_ptr<maptest::ScopedFolder> folder_;
  maptest::Animations animations_;
  std::unique_ptr<maptest::ScopedFactory> factory_;
  std::unique_ptr<Map::cFog> fog_;
  testsupport::TempDir dir;
};

// The grid cells of a grid.txt as map.bin stores them.
std::vector<int> GridOf(const char* text) {
  // Cells lie row after row: a '#' in row 1, column 2 sets index kMapGridColumns + 2 to 1. Other
  // characters, short lines and absent rows leave 0, and text beyond the grid is ignored.
  std::vector<int> cells(kMapGridColumns * kMapGridRows, 0);
  std::istringstream in(text);
  std::string line;
  for (int r = 0; std::getline(in, line) && r < kMapGridRows; ++r) {
    for (int c = 0; c < int(line.size()) && c < kMapGridColumns; ++c) cells[r * kMapGridColumns + c] = line[c] == '#';
  }
  return cells;
}

// The binary load is the reference: its lines, grid and fog row are copied before End, then the
// text load is held against them. The grid is also checked against grid.txt, so an error shared by
// both loads would still be noticed there.
TEST_F(LevelMapTest, SampleLevelGivesTheSameObjectsFromBothFiles) {
  const std::string bin = "dataTest/maps/101/map.bin";
  const std::string ini = "dataTest/maps/101/map.ini";
  const i32 records = Load(true, bin, ini);
  EXPECT_EQ(records, 12);
  const std::vector<std::string> fromBinary = Dumps();
  const std::vector<int> binaryGrid = finder.grid;
  std::vector<u8> binaryFog;
  for (i32 i = 0; i < 2 * fog_->Columns(); ++i) binaryFog.push_back(fog_->VertexAlpha(40, i));
  End();
  // Assigning a fresh finder empties the recorded grid and blocks but keeps the address. Without
  // it the block count at the end of the test could include those of the binary load.
  finder = maptest::RecordingFinder();
  // The count is 12 objects + 1 Include + 5 offers = 18. The six extra sections use up steps but
  // add no object, as the equal dumps show.
  const i32 sections = Load(false, bin, ini);
  EXPECT_EQ(sections, 18);  // "Include" and the places' five offers are sections too
  EXPECT_EQ(Dumps(), fromBinary);
  EXPECT_EQ(finder.grid, binaryGrid);
  EXPECT_EQ(finder.grid, GridOf(testsupport::readFile("dataTest/maps/101/grid.txt").c_str()));
  for (i32 i = 0; i < 2 * fog_->Columns(); ++i) EXPECT_EQ(fog_->VertexAlpha(40, i), binaryFog[size_t(i)]) << i;
  // 241 is what a vertex written at full strength reads as after a load; the small maps below rely
  // on the same number. A row holds two vertices per fog column, hence the factor 2 in the index.
  EXPECT_EQ(fog_->VertexAlpha(40, 2 * 80), 241);  // the east is fogged
  EXPECT_EQ(fog_->VertexAlpha(40, 2 * 10), 0);

  Map::cObject* barn = Named("Barn");
  ASSERT_NE(barn, nullptr);
  EXPECT_EQ(barn->id, 1);
  EXPECT_EQ(barn->supports[0], (Point{0, 40}));
  EXPECT_EQ(finder.baseId, barn->id);
  EXPECT_EQ(Named("Lantern")->parentId, barn->id);
  EXPECT_EQ(Named("Rock1")->anims[0].idKey, HashString("Map_Rock"));
  // The barn's template list: hint, focus marker, barn workers and upgrade level.
  std::vector<std::string> barnChildren;
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    if (gLevelMap->At(i)->parentId == barn->id && gLevelMap->At(i)->typeKey == HashString("icon")) {
      barnChildren.push_back(gLevelMap->At(i)->subType.Text());
    }
  }
  EXPECT_EQ(barnChildren.size(), 4u);
  // The map holds the fixture's own fog object under its fixed id, not a second fog made for the
  // level.
  EXPECT_EQ(gLevelMap->FindObject(Map::cFog::kObjectId), fog_.get());
  EXPECT_NE(gLevelMap->FindObjectOfType("icon", "objectHintMarker"), nullptr);
  std::vector<i32> blocked;
  for (const auto& b : finder.blocks) blocked.push_back(b.id);
  EXPECT_EQ(blocked.size(), 4u);  // the barn, the saw mill and both rocks
}

// Runs the same comparison over three lesson maps. Each round ends its level and empties the
// finder, so no grid or block of one lesson reaches the next, and the row of fog checked has to be
// fully clear.
TEST_F(LevelMapTest, EachLessonGivesTheSameObjectsFromBothFiles) {
  struct Case {
    const char* folder;
    i32 records;
  } cases[] = {{"data/maps/1", 9}, {"data/maps/2", 15}, {"data/maps/7", 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string bin = std::string(c.folder) + "/map.bin";
    const std::string ini = std::string(c.folder) + "/map.ini";
    EXPECT_EQ(Load(true, bin, ini), c.records);
    const std::vector<std::string> fromBinary = Dumps();
    const std::vector<int> binaryGrid = finder.grid;
    End();
    finder = maptest::RecordingFinder();
    Load(false, bin, ini);
    EXPECT_EQ(Dumps(), fromBinary);
    EXPECT_EQ(finder.grid, binaryGrid);
    EXPECT_EQ(finder.grid, GridOf(testsupport::readFile(std::string(c.folder) + "/grid.txt").c_str()));
    for (i32 i = 0; i < 2 * fog_->Columns(); ++i) EXPECT_EQ(fog_->VertexAlpha(40, i), 0) << i;  // no fog
    End();
    finder = maptest::RecordingFinder();
  }
}

// The fields of the factories, schools, hospitals and vegetable fields beyond the common ones.
std::string WorksFields(const Map::cObject& o) {
  // An object of another class gives an empty string. It is still added to the list, so entry i
  // belongs to the same object in both loads.
  std::ostringstream s;
  if (const auto* p = dynamic_cast<const Map::cPlant*>(&o)) {
    s << "plant " << p->stageMax << " " << int(p->isBaloon) << " " << int(p->isShip) << " " << p->state;
  } else if (const auto* sc = dynamic_cast<const Map::cSchool*>(&o)) {
    s << "school " << sc->WorkPeriod() << " " << sc->periodMin << " " << sc->periodMax << " '" << sc->shaman.Text() << "'";
    for (const Map::cSchoolStep& step : sc->steps) s << " " << step.resource << ":" << step.amount;
  } else if (const auto* h = dynamic_cast<const Map::cHospital*>(&o)) {
    s << "hospital " << h->state << " " << h->OperationTime(OperationCollect);
  } else if (const auto* f = dynamic_cast<const Map::cVegetableField*>(&o)) {
    s << "field " << f->stageMax << " " << int(f->inactive);
  }
  return s.str();
}

// The class fields are appended behind the common dumps, so one comparison of the lists covers
// both. The table after it pins the values themselves, which two equally wrong loads would not
// reveal.
TEST_F(LevelMapTest, TheWorksLevelGivesTheSameFactoriesSchoolsHospitalAndFieldsFromBothFiles) {
  const std::string bin = "dataTest/maps/150/map.bin";
  const std::string ini = "dataTest/maps/150/map.ini";
  CreateResourceNameTable();  // the schools' steps name their resources
  Load(true, bin, ini);
  std::vector<std::string> fromBinary = Dumps();
  for (i32 i = 0; i < gLevelMap->Count(); ++i) fromBinary.push_back(WorksFields(*gLevelMap->At(i)));
  End();
  finder = maptest::RecordingFinder();
  Load(false, bin, ini);
  std::vector<std::string> fromText = Dumps();
  for (i32 i = 0; i < gLevelMap->Count(); ++i) fromText.push_back(WorksFields(*gLevelMap->At(i)));
  EXPECT_EQ(fromText, fromBinary);
  // The numbers follow the order in WorksFields: \"plant 3 1 0 0\" is stageMax 3, isBaloon set,
  // isShip not set, state 0. Resource 12 means none, so a school step shown as 12:0 is unset:
  // SchoolOne has the step 3:2 and then three unset ones.
  struct Case {
    const char* name;
    std::string fields;
  } cases[] = {
      {"BaloonPlant", "plant 3 1 0 0"},
      {"ShipPlant", "plant 1 0 1 0"},
      {"EmptyPlant", "plant 0 0 0 0"},
      {"SchoolFour", "school 4000 1000 3000 'Elder' 2:1 3:2 1:1 2:3"},
      {"SchoolOne", "school 4000 1000 3000 'Healer' 3:2 12:0 12:0 12:0"},
      {"SchoolNameless", "school 4000 1000 3000 '' 2:1 2:1 12:0 12:0"},
      {"Hospital", "hospital 6 3000"},
      {"FieldNone", "field 0 1"},
      {"FieldTwo", "field 2 1"},
      {"FieldThree", "field 3 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Map::cObject* o = Named(c.name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(WorksFields(*o), c.fields);
  }
  // Both fields are inactive after the load, yet the one with stages has a fog area and the one
  // without has none.
  EXPECT_TRUE(Named("FieldTwo")->Has(F::FogArea));
  EXPECT_FALSE(Named("FieldNone")->Has(F::FogArea));
  DestroyResourceNameTable();
}

// Covers the unusual values of the common keys in three passes: binary against text, single
// objects against fixed values, and each named object written out as text and read back.
TEST_F(LevelMapTest, EveryKeyFixtureSurvivesBothFormsAndTheTextWriter) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/keys";
  const std::string bin = fixture + "/map.bin";
  const std::string ini = fixture + "/map.ini";
  Load(true, bin, ini);
  const std::vector<std::string> fromBinary = Dumps();
  End();
  Load(false, bin, ini);
  EXPECT_EQ(Dumps(), fromBinary);

  Map::cObject* everything = Named("Everything");
  ASSERT_NE(everything, nullptr);
  EXPECT_EQ(everything->parentTag, 12345u);
  EXPECT_EQ(everything->anims[1].idKey, HashString("Map_Lantern"));
  // A type the game does not know still makes an object that keeps its type key, while the two
  // names below make no object at all.
  EXPECT_EQ(Named("Mystery")->typeKey, HashString("spaceship"));
  EXPECT_EQ(Named("Untyped"), nullptr);
  EXPECT_EQ(Named("LongType"), nullptr);
  Map::cObject* names = Named("Names");
  EXPECT_EQ((std::vector<u32>{names->anims[0].idKey, names->anims[1].idKey, names->anims[2].idKey,
                              names->anims[3].idKey}),
            (std::vector<u32>{0, 0, 0, HashString("Map_Rock")}));
  // An object that names itself as parent ends up with none, -1. Two that name each other are both
  // linked, so code that walks up the parents must not count on reaching a root.
  EXPECT_EQ(Named("OwnTag")->parentId, -1);
  EXPECT_EQ(Named("CycleA")->parentId, Named("CycleB")->id);
  EXPECT_EQ(Named("CycleB")->parentId, Named("CycleA")->id);
  // The number of support points is held within 1 to 3: the record without supports gets 1 and the
  // one with five gets 3.
  EXPECT_EQ(Named("NoSupports")->supportsAmount, 1);
  EXPECT_EQ(Named("FiveSupports")->supportsAmount, 3);
  EXPECT_EQ(Named("RoundFog")->fogAreaRadius2, 40);
  EXPECT_EQ(Named("Totem1")->parentId, everything->id);
  EXPECT_NE(Named("Sixty_character_name_kept_whole_in_the_object_text_buffer_60"), nullptr);
  EXPECT_EQ(fog_->expectedTotems, 1);
  bool clampedEdges = false;
  for (const auto& b : finder.blocks) {
    // The block has to start at 0,0, not at a negative cell. If the id was blocked more than once,
    // the last block recorded decides the result.
    if (b.id == Named("EdgeTopLeft")->id) clampedEdges = b.rect == cMapRect{0, 0, 30, 30};
  }
  EXPECT_TRUE(clampedEdges);

  // Each object written as text and read back is the same object.
  const std::string saved = dir.file("saved.ini");
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    Map::cObject* o = gLevelMap->At(i);
    // The name is the section that LoadIni reads, so a nameless object, such as a marker, cannot
    // be found again in the text.
    if (o->name.Length() == 0) continue;
    o->SaveIni(saved.c_str());
    // A plain cObject is enough, since only common fields are compared. The id, the parent and the
    // type fields are copied over before the read, so the comparison is about the remaining ones.
    Map::cObject back;
    back.id = o->id;
    back.parentId = o->parentId;
    back.type.Append(o->type.Text());
    back.subType.Append(o->subType.Text());
    back.typeKey = o->typeKey;
    back.subTypeKey = o->subTypeKey;
    // The same file is written for each object, so the loaded texts are dropped first; otherwise
    // the read could return an earlier object's text.
    iniFreeAll();
    ASSERT_TRUE(back.LoadIni(saved.c_str(), o->name.Text()));
    // Only the obstacle and fog area bits are taken from the text; the other flags come from the
    // original. If the original is an obstacle and the read lost that bit, the merged flags lack
    // it and the comparison fails, while a difference in another flag stays unseen.
    back.flags = (back.flags & (F::Obstacle | F::FogArea)) | (o->flags & ~(F::Obstacle | F::FogArea));
    maptest::ExpectSameObject(back, *o);
  }
}

// The producers' and bonuses' own fields, as one line.
std::string PartFields(const Map::cObject& o) {
  std::ostringstream s;
  if (const auto* p = dynamic_cast<const Map::cResourceBuilding*>(&o)) {
    s << "producer " << p->resource << " " << p->amount;
    for (i32 a : p->levelAmounts) s << " " << a;
    s << " " << p->ProductionPeriod() << " " << p->SupplyPeriod() << " " << p->resourceDeltaX << " " << p->resourceDeltaY
      << " level " << p->upgradeLevel << " supply " << p->params.costs.At(OperationCollect, ResourceStone) << ","
      << p->params.costs.At(OperationCollect, ResourceWater);
  }
  if (const auto* b = dynamic_cast<const Map::cBonus*>(&o)) {
    s << "bonus " << b->resource << " " << b->resourceValue << " " << b->LifeTime() << " " << b->score << " '"
      << b->soundKey.Text() << "'";
  }
  return s.str();
}

// Compares the common lines together with the producers' and bonuses' own fields, then checks
// single records against fixed text, including records that leave keys out.
TEST_F(LevelMapTest, TheProducersAndBonusesFixtureKeepsEveryKeyInBothForms) {
  CreateResourceNameTable();  // as the start-up has it: the records name their resources
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/producers";
  const std::string bin = fixture + "/map.bin";
  const std::string ini = fixture + "/map.ini";
  Load(true, bin, ini);
  std::vector<std::string> fromBinary = Dumps();
  for (i32 i = 0; i < gLevelMap->Count(); ++i) fromBinary.push_back(PartFields(*gLevelMap->At(i)));
  End();
  Load(false, bin, ini);
  std::vector<std::string> fromText = Dumps();
  for (i32 i = 0; i < gLevelMap->Count(); ++i) fromText.push_back(PartFields(*gLevelMap->At(i)));
  EXPECT_EQ(fromText, fromBinary);

  // A producer line is resource, amount, four level amounts, production and supply period, and the
  // product's offset. Tower reads \"1 6 1 2 6 0\": resource 1, level amounts 1, 2, 6 and 0, and at
  // level 2 the amount is the third of them, 6. A bonus line is resource, value, life time, score
  // and sound.
  struct Case {
    const char* name;
    const char* fields;
  } cases[] = {
      {"Quarry", "producer 3 1 1 2 3 4 3000 3000 60 40 level 0 supply 1,2"},  // the supply period takes the production's
      {"Mill", "producer 12 5 5 0 0 0 7000 21000 -70 45 level 0 supply 0,0"},  // no resource: none, the amount of level 0
      {"Tower", "producer 1 6 1 2 6 0 9000 9000 0 0 level 2 supply 0,0"},     // upgraded twice at load
      {"ShortLived", "bonus 2 3 4000 0 ''"},
      {"Gem", "bonus 12 0 0 50 ''"},
      {"Both", "bonus 3 2 9000 30 'BonusStone'"},
      {"Loud", "bonus 1 1 0 0 'BonusWater'"},
      {"Odd", "bonus 12 7 0 0 ''"},  // an unknown resource is none
      {"Plain", "bonus 12 0 0 0 ''"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Named(c.name), nullptr) << c.name;
    EXPECT_EQ(PartFields(*Named(c.name)), c.fields) << c.name;
  }
  // The quarry's product place, where its child marker stands, not to be picked.
  const Map::cObject* quarry = Named("Quarry");
  const Map::cObject* point = quarry->FindChildBySubType("resourcePoint");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->RoundedPosition(), (Point{360, 240}));
  EXPECT_FALSE(point->Has(F::Pickable));
}

// The fires' and frozen workers' own fields, as one line.
std::string FireFields(const Map::cObject& o) {
  std::ostringstream s;
  if (const auto* f = dynamic_cast<const Map::cFire*>(&o)) {
    s << "fire " << f->Period() << " " << int(f->isJustFire) << " stage " << f->stage << " costs";
    for (u32 st = 0; st < 4; ++st) {
      for (i32 r = 0; r < kResourceCount; ++r) {
        // Costs of zero are left out. \"1:3=2\" means that stage 1 costs 2 of resource 3, and a
        // fire without costs ends after the word \"costs\".
        if (f->stageCosts[st][r] != 0) s << " " << st << ":" << r << "=" << f->stageCosts[st][r];
      }
    }
  }
  if (const auto* p = dynamic_cast<const Map::cFrozenPerson*>(&o)) {
    s << "frozen " << p->firePeriod << " " << p->isAddWorkerToBarn << " warm " << p->OperationTime(OperationWarm) << ","
      << p->params.costs.At(OperationWarm, ResourceWood);
  }
  if (const auto* t = dynamic_cast<const Map::cTotem*>(&o)) {
    s << "totem " << int(t->flipX) << " wells " << t->wells << " repair " << t->OperationTime(OperationRepair) << ","
      << t->params.costs.At(OperationRepair, ResourceWood) << " fog " << t->fogAreaRadius;
  }
  if (const auto* g = dynamic_cast<const Map::cGate*>(&o)) s << "gate " << g->fires;
  if (const auto* b = dynamic_cast<const Map::cRockBridge*>(&o)) s << "bridge " << b->firesMax;
  if (dynamic_cast<const Map::cRockTotem*>(&o) != nullptr) s << "rock";
  return s.str();
}

TEST_F(LevelMapTest, TheFireFixtureKeepsEveryKeyOfFiresAndFrozenWorkersInBothForms) {
  CreateResourceNameTable();
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/fire";
  const std::string bin = fixture + "/map.bin";
  const std::string ini = fixture + "/map.ini";
  Load(true, bin, ini);
  std::vector<std::string> fromBinary = Dumps();
  for (i32 i = 0; i < gLevelMap->Count(); ++i) fromBinary.push_back(FireFields(*gLevelMap->At(i)));
  End();
  // The subscription comes between the two loads, so the events checked below are those of the
  // text load. Made before the binary load, it would give each fire twice.
  level.dispatcher.Subscribe(EventFogCover, &level);
  Load(false, bin, ini);
  std::vector<std::string> fromText = Dumps();
  for (i32 i = 0; i < gLevelMap->Count(); ++i) fromText.push_back(FireFields(*gLevelMap->At(i)));
  EXPECT_EQ(fromText, fromBinary);

  struct Case {
    const char* name;
    const char* fields;
  } cases[] = {
      {"JustFire", "fire 5000 1 stage 0 costs 0:2=1 1:3=2 2:1=3 3:2=5 3:4=4"},
      {"QuickFire", "fire 0 0 stage 0 costs 0:2=1"},
      {"BareFire", "fire 0 0 stage 0 costs"},
      {"OddJust", "fire 1500 1 stage 0 costs"},  // any other value sets it
      {"Frozen1", "frozen 3000 1 warm 2000,1"},
      {"Frozen2", "frozen 0 1 warm 0,0"},
      {"Frozen3", "frozen 0 0 warm 0,0"},
      {"TotemTwo", "totem 0 wells 2 repair 2000,1 fog 0"},
      {"TotemBelow", "totem 1 wells 0 repair 0,0 fog 0"},
      {"TotemAbove", "totem 0 wells 127 repair 0,0 fog 0"},
      {"GateNone", "gate 0"},
      {"GateMany", "gate 4"},
      {"Bridge", "bridge 2"},
      {"Rock", "rock"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Named(c.name), nullptr) << c.name;
    EXPECT_EQ(FireFields(*Named(c.name)), c.fields) << c.name;
  }
  // Every fire is out at load and covers its area (in draw order): one EventFogCover each.
  std::vector<i32> covered;
  for (const cGameEvent& e : level.events) {
    if (e.id == EventFogCover) covered.push_back(e.objectId);
  }
  // Events arrive in draw order, so the ids are sorted. The expected list is not, which means
  // these four fires have to keep their order in the fixture.
  std::sort(covered.begin(), covered.end());
  EXPECT_EQ(covered, (std::vector<i32>{Named("JustFire")->id, Named("QuickFire")->id, Named("BareFire")->id,
                                       Named("OddJust")->id}));
  EXPECT_NE(Named("Frozen1")->FindChildBySubType("hint"), nullptr);
  EXPECT_NE(Named("JustFire")->FindChildBySubType("focusMarker"), nullptr);

  // Each written as text and read back is the same.
  const std::string saved = dir.file("saved.ini");
  for (const Case& c : cases) {
    Map::cObject* o = Named(c.name);
    o->SaveIni(saved.c_str());
    iniFreeAll();
    // The factory makes the object this time, so that the LoadIni of its own class runs and reads
    // the special keys. It never joins the map and has to be destroyed here.
    Map::cObject* back = (*factory_)->Create(o->type.Text(), o->subType.Text());
    ASSERT_TRUE(back->LoadIni(saved.c_str(), c.name));
    EXPECT_EQ(FireFields(*back), FireFields(*o)) << c.name;
    Map::DestroyObject(back);
  }
}

// Stops after the first object, runs the steps up to the finish by hand, and hides the totem just
// before the fog step. The fog still expects one totem, so hidden ones count too and the counting
// is not bound to what is visible.
TEST_F(LevelMapTest, TheFogCountsEveryTotemPresentAfterTheObjects) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/keys";
  const i32 n = Load(true, fixture + "/map.bin", fixture + "/map.ini", 0);
  for (i32 step = 1; step <= n + 1; ++step) cMap::LoadMapStep(step, true, "");
  Named("Totem1")->SetHidden(true);
  cMap::LoadMapStep(n + 2, true, "");
  EXPECT_EQ(fog_->expectedTotems, 1);
}

// A map of 'objects' rocks written by the writer, with a grid of one blocked cell.
struct SmallMap {
  std::string bin, ini;
};

// Rock i stands at x = 10 * i, so three rocks lie at 0, 10 and 20. The text is written first and
// the binary file is made from it, which gives both forms the same content. The size is part of
// the file name, so maps of different sizes do not overwrite each other.
SmallMap WriteSmallMap(const testsupport::TempDir& dir, int objects, cObjectFactory& factory) {
  std::string text;
  for (int i = 0; i < objects; ++i) {
    text += "[Rock" + std::to_string(i) + "]\ntype=simple\nsubType=rock\nx=" + std::to_string(10 * i) +
            "\nchildScript=data/obstacles/icons.ini\n";
  }
  const std::string ini = dir.write("m" + std::to_string(objects) + ".ini", text);
  const std::string bin = dir.file("m" + std::to_string(objects) + ".bin");
  cMapGridCells grid;
  // Row 1, column 2, which the tests find at index kMapGridColumns + 2 of the recorded grid.
  grid.cells[1][2] = 1;
  auto fog = std::make_unique<Map::cFog>();
  fog->Resize(1024, 768);
  // Every vertex is cleared first so that vertex (0, 1) is the only one with fog; it reads 241
  // after a load and its neighbour (0, 0) reads 0.
  for (i32 r = 0; r < fog->Rows(); ++r) {
    for (i32 i = 0; i < 2 * fog->Columns(); ++i) fog->SetVertexAlpha(r, i, 0.0f, false);
  }
  fog->SetVertexAlpha(0, 1, 1.0f, false);
  iniFreeAll();
  // Menu loading is on only while the file is written. It has to be off again before a level
  // loads, as the counts below rely on each rock bringing its focus marker.
  factory.SetMenuLoad(true);
  EXPECT_TRUE(WriteMapFile(bin.c_str(), factory, ini.c_str(), grid, *fog));
  factory.SetMenuLoad(false);
  return {bin, ini};
}

// Records the object count after each step and compares the whole sequence, for no, one and three
// rocks in both forms. With one rock the counts are 2, 2, 3, 5, 5.
TEST_F(LevelMapTest, StepsCreateObjectsThenTheGridTheFinishAndTheFog) {
  for (int n : {0, 1, 3}) {
    for (bool binary : {true, false}) {
      SCOPED_TRACE(std::to_string(n) + (binary ? " binary" : " text"));
      const SmallMap files = WriteSmallMap(dir, n, **factory_);
      ASSERT_EQ(PrepareLevelMap(binary, files.bin.c_str(), files.ini.c_str()), n);
      StartLevelMap();
      finder = maptest::RecordingFinder();
      UseRecordingFinder();
      std::vector<i32> counts;
      // Runs one step past the last, which must add nothing.
      for (i32 step = 0; step <= n + 3; ++step) {
        cMap::LoadMapStep(step, binary, files.ini.c_str());
        counts.push_back(gLevelMap->Count());
        // At step n the grid is in, but the path finder is not asked to recheck until the finish
        // step that follows.
        if (step == n) {
          ASSERT_EQ(finder.grid.size(), size_t(kMapGridColumns * kMapGridRows));
          EXPECT_EQ(finder.grid[kMapGridColumns + 2], 1);
          EXPECT_EQ(finder.grid[0], 0);
          EXPECT_EQ(finder.rechecks, 0);
        }
        if (step == n + 1) {
          EXPECT_EQ(finder.rechecks, 1);
        }
      }
      // Each rock comes with its focus marker; the darkness follows the grid, the fog and the
      // hint marker come last.
      std::vector<i32> expect;
      for (i32 i = 1; i <= n; ++i) expect.push_back(2 * i);
      expect.insert(expect.end(), {2 * n, 2 * n + 1, 2 * n + 3, 2 * n + 3});
      EXPECT_EQ(counts, expect);
      EXPECT_EQ(fog_->VertexAlpha(0, 1), 241);
      EXPECT_EQ(fog_->VertexAlpha(0, 0), 0);
      // With no rocks the darkness is the first object on the map, and it has its fixed id instead
      // of a counted one.
      EXPECT_EQ(gLevelMap->At(0)->id, n > 0 ? 1 : Map::cDark::kObjectId);
      End();
      ReleaseLevelMapFile();
    }
  }
}

// Each case damages one part of a good file and states how many steps are kept, how many objects
// still appear, and whether the grid and the fog are read. A wrong count does not cost the grid or
// the fog, so these cannot depend on how far the records were read.
TEST_F(LevelMapTest, BadBinaryMapsAreCutAndLoggedButNeverReadOutside) {
  const SmallMap files = WriteSmallMap(dir, 3, **factory_);
  const std::string good = testsupport::readFile(files.bin);
  const u32 firstRecord = 4;
  const u32 records = u32(good.size() - 4 - kMapTailBytes);
  // The three names are equally long and so are the records, which makes a third of the record
  // bytes exactly one record. The cut file below ends 30 bytes into the second one, leaving one
  // rock and its marker.
  const u32 recordBytes = records / 3;
  auto header = [](i32 n) { return maptest::Bytes().I32(n).str(); };
  const std::string cut = good.substr(0, firstRecord + recordBytes + 30);
  // 245 bytes of 0x7F after the records: a record would need 256 bytes for its two words.
  const std::string padded = header(4) + good.substr(4, records) + std::string(245, '\x7F') + good.substr(4 + records);
  // The count is limited to one record per 240 bytes available. The 245 bytes of filler are enough
  // for a count of 4 to stand, so it is the reading of the fourth record that fails, and the six
  // objects of the first three remain.
  struct Case {
    const char* what;
    std::string bytes;
    i32 n;             // the count the preparation keeps
    i32 objects;       // objects before the darkness, the fog and the hint marker
    bool gridRead;     // the grid's blocked cell seen
    bool fogRead;
  } cases[] = {
      {"whole", good, 3, 6, true, true},
      {"cut in the second record", cut, std::min<i32>(3, i32(cut.size() - 4) / 240), 2, false, false},
      {"negative count", header(-5) + good.substr(4), 0, 0, true, true},
      {"count beyond the records", header(1 << 20) + good.substr(4), i32((good.size() - 4 - kMapTailBytes) / 240), 6,
       true, true},
      {"only the header", header(2), 0, 0, false, false},
      {"three bytes", good.substr(0, 3), 0, 0, false, false},
      {"a record too many", padded, 4, 6, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bin = dir.write("bad.bin", c.bytes);
    const i32 n = PrepareLevelMap(true, bin.c_str(), "");
    EXPECT_EQ(n, c.n);
    StartLevelMap();
    finder = maptest::RecordingFinder();
    UseRecordingFinder();
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, true, "");
    // The darkness, the fog and the hint marker come even when no record could be read.
    EXPECT_EQ(gLevelMap->Count(), c.objects + 3);
    // The grid has its full size in every case, because the recording finder stores -1 for a cell
    // it could not read.
    ASSERT_EQ(finder.grid.size(), size_t(kMapGridColumns * kMapGridRows));
    EXPECT_EQ(finder.grid[kMapGridColumns + 2] == 1, c.gridRead);
    EXPECT_EQ(fog_->VertexAlpha(0, 1) == 241, c.fogRead);
    End();
  }
  // Text mode reads the grid at size - 96,620 whatever the records say.
  const std::string shifted = dir.write("shifted.bin", header(9) + std::string(500, '\x7F') + good.substr(4));
  PrepareLevelMap(false, shifted.c_str(), files.ini.c_str());
  StartLevelMap();
  finder = maptest::RecordingFinder();
  UseRecordingFinder();
  // Text mode counts the sections, three here, so the steps run from 0 to 5. The 9 in the binary
  // header and the filler play no part.
  for (i32 step = 0; step <= 5; ++step) cMap::LoadMapStep(step, false, files.ini.c_str());
  EXPECT_EQ(finder.grid[kMapGridColumns + 2], 1);
  EXPECT_EQ(gLevelMap->Count(), 6 + 3);
}

TEST_F(LevelMapTest, TextModeWithoutABinaryMapHasAWalkableGridAndNoFog) {
  const SmallMap files = WriteSmallMap(dir, 1, **factory_);
  const i32 n = Load(false, dir.file("missing.bin"), files.ini);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(gLevelMap->Count(), 2 + 3);
  // The finder is still handed a grid to read when there is no file; were the call left out, the
  // recorded grid would be empty and this index out of range. -1 marks a failed read.
  EXPECT_EQ(finder.grid[kMapGridColumns + 2], -1);
  EXPECT_EQ(fog_->VertexAlpha(0, 1), 0);
}

// A refused call must not use up the record: with a single rock in the file, step 0 can still
// create it once the level map and the fog are both there. The steps -1 and 9 lie outside 0 to 3
// and add nothing.
TEST_F(LevelMapTest, StepsNeedTheLevelMapAndTheFog) {
  const SmallMap files = WriteSmallMap(dir, 1, **factory_);
  PrepareLevelMap(true, files.bin.c_str(), "");
  EXPECT_FALSE(cMap::LoadMapStep(0, true, ""));  // no level map: nothing
  StartLevelMap();
  Map::gFog = nullptr;
  cMap::LoadMapStep(0, true, "");
  EXPECT_EQ(gLevelMap->Count(), 0);
  Map::gFog = fog_.get();
  cMap::LoadMapStep(0, true, "");
  cMap::LoadMapStep(-1, true, "");
  cMap::LoadMapStep(9, true, "");
  EXPECT_EQ(gLevelMap->Count(), 2);
}

TEST_F(LevelMapTest, IdsStartAtOneWithEveryLevel) {
  const SmallMap files = WriteSmallMap(dir, 1, **factory_);
  (*factory_)->SetNextId(500);
  Load(true, files.bin, files.ini);
  EXPECT_EQ(gLevelMap->At(0)->id, 1);
  Map::cObject* later = (*factory_)->Create("simple", "rock");
  // The darkness and the fog have fixed ids and take none from the counter.
  EXPECT_EQ(later->id, 4);  // the rock, its marker and the hint marker came first
  EXPECT_NE((*factory_)->Allocator(), nullptr);
  // This object was never added to the map, so the level will not free it. It goes before End,
  // while the factory's allocator is still set.
  delete later;
  End();
  EXPECT_EQ((*factory_)->Allocator(), nullptr);
  Load(true, files.bin, files.ini);
  EXPECT_EQ(gLevelMap->At(0)->id, 1);
}

// LoadMap fills a map directly, without the level globals or the steps. The map with the number 51
// has no file and must come out empty with an open grid, and the one loaded without a path finder
// must still get its object.
TEST_F(LevelMapTest, MenuMapsLoadInOneGoWithoutEventsOrChildren) {
  const std::string menu = std::string(HV_MAP_FIXTURES) + "/menu";
  // Set on top of the fixture's folder; when the test ends it goes back to the run folder.
  maptest::ScopedFolder inMenu(menu);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    // The switch decides which form LoadMap reads: 0 for binary, 1 for text.
    SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, binary ? 0 : 1);
    (*factory_)->SetMenuLoad(true);
    cMap map;
    maptest::RecordingFinder own;
    LoadMap(50, map, &own);
    cMap world;
    LoadMap(55, world, nullptr);
    cMap missing;
    maptest::RecordingFinder none;
    LoadMap(51, missing, &none);
    (*factory_)->SetMenuLoad(false);
    EXPECT_EQ(map.Count(), 4);
    std::vector<std::string> workers;
    for (i32 i = 0; i < map.Count(); ++i) {
      if (const auto* w = dynamic_cast<const Map::cPersonForMenuMap*>(map.At(i))) {
        workers.push_back(std::string(w->name.Text()) + " level " + std::to_string(w->level) + " episode " +
                          std::to_string(w->episode) + (w->Has(Map::ObjectFlags::Hidden) ? " hidden" : " shown"));
      }
    }
    EXPECT_EQ(workers, (std::vector<std::string>{"Walker level 0 episode 0 shown", "LateWalker level 5 episode 1 shown"}));
    EXPECT_EQ(world.Count(), 1);
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(none.grid[1], -1);  // no file: every cell walkable
    for (i32 i = 0; i < map.Count(); ++i) EXPECT_TRUE(level.ListsOf(map.At(i)).empty());
    ASSERT_EQ(own.grid.size(), size_t(kMapGridColumns * kMapGridRows));
    EXPECT_EQ(own.grid[1], 1);
    ASSERT_EQ(own.blocks.size(), 1u);  // the barn, in the menu map's own grid
  }
  // The text round leaves the switch on, so it is put back for the tests that follow.
  SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 0);
}

}  // namespace
