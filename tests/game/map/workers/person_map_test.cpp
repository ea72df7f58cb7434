// Workers standing on a map: the workers fixture loaded from its map.bin (written by the map
// tool) and from its map.ini gives the same workers, hidden, with the same subject part. The
// action rows come from a skin section only, so a worker read from map.bin has none.
#include <gtest/gtest.h>

#include <sstream>

#include "game/core/economy/resource_names.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/fog.h"
#include "game/map/workers/person.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

// The subject and worker fields the two forms must agree on.
std::string SubjectDump(Map::cPerson& p) {
  // Puts the fields into one line of text, so two workers can be compared as strings and a
  // mismatch can be read in the test output. The refusal sound and the action rows are left out
  // because the two forms differ there; Load returns them separately.
  std::ostringstream s;
  s << p.name.Text() << " visible " << p.personVisibleState << " cursor " << p.cursor << " name " << p.GetName()
    << " offsets " << p.effectOffsetX << "," << p.effectOffsetY << " times";
  for (i32 t : p.params.times) s << " " << t;
  s << " costs";
  // Costs are printed operation by operation, with all resources of one operation next to each
  // other. The texts searched for in the test rely on this order.
  for (i32 t = 0; t < kOperationTypeCount; ++t)
    for (i32 r = 0; r < kResourceCount; ++r) s << " " << p.params.costs.At(t, r);
  // The two fields are cast so that they print as numbers even if they are stored as characters.
  s << " flags " << p.flags << " inactive " << int(p.inactive) << " check " << int(p.checkReachability);
  return s.str();
}

// Sets up what a level load needs and runs the real load steps for either form. The fixture owns
// the factory, the folder and the fog, while the global fog pointer only borrows its object.
class PersonMap : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is entered first, as the data files below are opened by relative paths.
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    CreateResourceNameTable();
    ASSERT_TRUE(animations_.Load("data/animations.xml"));
    // The child templates create their objects through the factory, so they get it before their
    // file is loaded.
    factory_ = std::make_unique<maptest::ScopedFactory>();
    (*factory_)->Templates()->SetFactory(&**factory_);
    (*factory_)->Templates()->Load("data/person/icons.ini");
    fog_ = std::make_unique<Map::cFog>();
    fog_->Resize(1024, 768);
    Map::gFog = fog_.get();
  }
  void TearDown() override {
    // The global pointer is cleared while the fog still exists; the fog itself goes later with the
    // fixture.
    Map::gFog = nullptr;
    ReleaseLevelMapFile();
    DestroyResourceNameTable();
    factory_.reset();
    folder_.reset();
  }
  // Loads the fixture in one of the two forms and returns a dump for each worker in map order. The
  // two optional lists are filled in the same order, so an index means the same worker in all
  // three.
  std::vector<std::string> Load(bool binary, std::vector<std::string>* refusals = nullptr,
                                std::vector<u32>* moveDown = nullptr) {
    const std::string fixture = std::string(HV_MAP_FIXTURES) + "/workers";
    const std::string ini = fixture + "/map.ini";
    const i32 n = PrepareLevelMap(binary, (fixture + "/map.bin").c_str(), ini.c_str());
    StartLevelMap();
    // The prepare call returns the count n that sets the number of steps; they run from 0 to n + 2
    // with both ends included, which makes n + 3 calls.
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, ini.c_str());
    std::vector<std::string> dumps;
    for (i32 i = 0; i < gLevelMap->Count(); ++i) {
      auto* p = dynamic_cast<Map::cPerson*>(gLevelMap->At(i));
      // The map may hold objects that are not workers; they are skipped and take no place in the
      // lists.
      if (p == nullptr) continue;
      dumps.push_back(SubjectDump(*p));
      if (refusals != nullptr) refusals->push_back(p->refusalSound.section);
      if (moveDown != nullptr) moveDown->push_back(p->Anim(Map::ActionMove, 4).idKey);
    }
    // The level is ended before returning so that a second load starts afresh. The dumps are
    // copies and stay valid.
    EndLevelMap();
    return dumps;
  }

  maptest::LevelEvents level;
  std::unique_ptr<maptest::ScopedFolder> folder_;
  maptest::Animations animations_;
  std::unique_ptr<maptest::ScopedFactory> factory_;
  std::unique_ptr<Map::cFog> fog_;
};

TEST_F(PersonMap, BothFormsGiveTheSameWorkers) {
  std::vector<std::string> binaryRefusals, textRefusals;
  std::vector<u32> binaryMoves, textMoves;
  const std::vector<std::string> fromBinary = Load(true, &binaryRefusals, &binaryMoves);
  ASSERT_EQ(fromBinary.size(), 3u);
  // The same test loads both forms one after the other, so it also needs the first level to be
  // cleared away completely.
  EXPECT_EQ(Load(false, &textRefusals, &textMoves), fromBinary);
  EXPECT_EQ(binaryRefusals, std::vector<std::string>(3, "canDoOperation"));
  // The sound section is named differently in the two forms, which is why it is checked here and
  // not in the common dump.
  EXPECT_EQ(textRefusals, std::vector<std::string>(3, "CantDoOperation"));
  EXPECT_EQ(binaryMoves, (std::vector<u32>{0, 0, 0}));
  // Direction 4 of the walking row is the sample. Only the first worker gets a skin from the text
  // form; the other two keep 0 in both forms.
  EXPECT_EQ(textMoves, (std::vector<u32>{HashString("Worker1_move4"), 0, 0}));
  EXPECT_NE(fromBinary[0].find("visible 5 cursor -2 name #PERSON_HINT_ILL offsets 4.5,-12"), std::string::npos)
      << fromBinary[0];
  EXPECT_NE(fromBinary[0].find("times 5 1000 2000 3000 4000 5000 6000"), std::string::npos);
  // Row 2 (repair): Wood 3, Stone 2; row 5 (build): Fur 9; row 6 (warm): Water 1.
  EXPECT_NE(fromBinary[0].find("costs 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 2 0"), std::string::npos);
  EXPECT_NE(fromBinary[2].find(" 7 "), std::string::npos) << "the helper's honey";
  EXPECT_NE(fromBinary[1].find("Idler visible 8 cursor 3"), std::string::npos) << fromBinary[1];
  EXPECT_NE(fromBinary[2].find("Helper visible 0 "), std::string::npos) << fromBinary[2];
}

}  // namespace
