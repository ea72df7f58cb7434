#pragma once
// Weather tests: a level dispatcher that records the weather events, the switches and sounds put
// back, a map.bin block of an object and its load, and map.ini sections in a temporary folder.
#include <string>

#include "engine/sys/ini.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/events/game_event.h"
#include "game/core/util/binary_stream.h"
#include "support/temp_dir.h"
#include "tests/game/map/core/map_fixture.h"

namespace weathertest {

class WeatherTest : public ::testing::Test {
protected:
  void TearDown() override {
    SetDebugSwitch(DebugSwitch::Game_Rain, 0);
    SetObjectSoundsOn(true);
    iniFreeAll();
  }
  // A map.ini with the text; its path.
  std::string MapIni(const std::string& text) { return dir.write("map.ini", text); }
  // The ids of the events recorded so far.
  std::vector<i32> Ids() const {
    std::vector<i32> ids;
    for (const cGameEvent& e : level.events) ids.push_back(e.id);
    return ids;
  }

  maptest::LevelEvents level{{EventRainStarted, EventRainEnded, EventSnowStarted, EventSnowEnded,
                              EventLightningStrike, EventLightningHit, EventMeteorLaunched, EventMeteorImpact}};
  testsupport::TempDir dir;
};

// The object's own map.bin block: what SaveBinary writes after its type and subType.
template <class T>
std::string BlockOf(T& object) {
  const std::string all = maptest::WrittenBy([&](cBinaryStream& s) { object.SaveBinary(s); });
  auto stringBytes = [](size_t n) { return 1 + n + (n > 0 ? 1 : 0); };
  return all.substr(stringBytes(object.type.Length()) + stringBytes(object.subType.Length()));
}

// Loads the block into the object; whether it loaded and read the block to its end.
template <class T>
bool LoadsWhole(T& object, const std::string& block) {
  cBinaryStream s;
  s.SetData(block.data(), u32(block.size()));
  return object.LoadBinary(s) && s.AtEnd();
}

}  // namespace weathertest
