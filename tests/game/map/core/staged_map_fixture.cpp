/*
 * Brings up and takes down the globals a level map needs, and loads a map in steps from its binary
 * or text form. SetUp must run before LoadMap, and End must come between two loads in one test.
 * Lines turns the loaded objects into strings, which lets ExpectBothFormsAlike compare the two
 * forms after the first map is gone.
 */
#include "tests/game/map/core/staged_map_fixture.h"

#include "engine/sys/ini.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "test_paths.h"

namespace maptest {

StagedMapTest::StagedMapTest(std::vector<std::string> templateFiles, std::vector<i32> events)
    : level(std::move(events)), templateFiles_(std::move(templateFiles)) {}

void StagedMapTest::SetUp() {
  folder_ = std::make_unique<ScopedFolder>(HV_RUN_DIR);
  iniFreeAll();
  CreateResourceNameTable();
  // A failed load returns here with the factory and fog still null, which TearDown copes with.
  ASSERT_TRUE(animations_.Load("data/animations.xml"));
  factory_ = std::make_unique<ScopedFactory>();
  cChildTemplateCache* templates = (*factory_)->Templates();
  for (const std::string& file : templateFiles_) {
    templates->SetFactory(&**factory_);
    templates->Load(file.c_str());
  }
  fog_ = std::make_unique<Map::cFog>();
  fog_->Resize(1024, 768);
  Map::gFog = fog_.get();
}

void StagedMapTest::TearDown() {
  // A test may leave its map loaded; it has to end while the factory and fog still exist.
  if (gLevelMap != nullptr) End();
  Map::gFog = nullptr;
  ReleaseLevelMapFile();
  factory_.reset();
  folder_.reset();
}

void StagedMapTest::LoadMap(const std::string& folder, bool binary, u32 seed) {
  const std::string bin = folder + "/map.bin";
  const std::string ini = folder + "/map.ini";
  const i32 n = PrepareLevelMap(binary, bin.c_str(), ini.c_str());
  StartLevelMap();
  // The finder put in place below is a member of the fixture and must not be deleted; one from
  // elsewhere is.
  if (gLevelPathFinder != &finder) delete gLevelPathFinder;
  gLevelPathFinder = &finder;
  gLevelMap->SetPathFinder(&finder);
  // Seeded right before the steps, so both forms draw the same random sequence.
  RandomLcgSeed(seed);
  // The bound is inclusive: steps 0 to n + 2 make n + 3 calls.
  for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, ini.c_str());
}

std::vector<std::string> StagedMapTest::Lines(const std::function<std::string(Map::cObject&)>& fields,
                                              bool skipEmpty) {
  std::vector<std::string> lines;
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    std::string line = fields(*gLevelMap->At(i));
    if (!skipEmpty || !line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

void StagedMapTest::ExpectBothFormsAlike(const std::string& folder, size_t count,
                                         const std::function<std::string(Map::cObject&)>& fields, u32 seed) {
  LoadMap(folder, true, seed);
  const std::vector<std::string> fromBinary = Lines(fields);
  End();
  LoadMap(folder, false, seed);
  const std::vector<std::string> fromText = Lines(fields);
  EXPECT_EQ(fromBinary.size(), count);
  EXPECT_EQ(fromText, fromBinary);
}

void StagedMapTest::End() {
  // Both pointers to the fixture's finder are cleared before the map ends, so nothing there can
  // free or use it.
  gLevelPathFinder = nullptr;
  gLevelMap->SetPathFinder(nullptr);
  EndLevelMap();
}

}  // namespace maptest
