// A level map loaded in stages, as a level does, from a folder's map.bin or map.ini: in a scoped run
// folder, with the animation registry, a factory whose child templates hold the given icon files,
// a fog over the screen and a recording path finder. The tests of the map's forms share it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/fog/fog.h"
#include "tests/game/map/core/map_fixture.h"

namespace maptest {

class StagedMapTest : public ::testing::Test {
protected:
  StagedMapTest(std::vector<std::string> templateFiles, std::vector<i32> events = {});

  void SetUp() override;
  void TearDown() override;

  // The folder's map loaded in one form, the game generator seeded first.
  void LoadMap(const std::string& folder, bool binary, u32 seed);
  // One line per object in map order by `fields`; with `skipEmpty`, objects it answers "" for are left out.
  static std::vector<std::string> Lines(const std::function<std::string(Map::cObject&)>& fields,
                                        bool skipEmpty = true);
  void End();
  // The folder's lines by `fields` from map.bin, then from map.ini, each from the seed: equal,
  // and `count` of them.
  void ExpectBothFormsAlike(const std::string& folder, size_t count,
                            const std::function<std::string(Map::cObject&)>& fields, u32 seed);

  static Map::cObject* Named(const char* name) { return gLevelMap->FindObjectByTag(HashString(name)); }
  template <class T>
  static T* Named(const char* name) {
    return dynamic_cast<T*>(Named(name));
  }

  LevelEvents level;
  RecordingFinder finder;
  std::unique_ptr<ScopedFolder> folder_;
  Animations animations_;
  std::unique_ptr<ScopedFactory> factory_;
  std::unique_ptr<Map::cFog> fog_;

private:
  std::vector<std::string> templateFiles_;
};

}  // namespace maptest
