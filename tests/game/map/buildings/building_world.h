#pragma once
// Building tests: the workers' small level with the buildings' own content written into its
// folder: a kinds file with the animation scripts of both skins and the work sounds, the
// child-icon lists, the building place's look, the bonuses that buildings produce ("Wood",
// "Stone", a score "Diamond", and "Honey" that makes a building), the school's, hospital's and
// factory's kinds with their states, and the animations they name. Objects come from
// a map file of the test through the factory, subscribed and with their children, as a level
// load or a building place makes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/map/buildings/barn.h"
#include "game/map/buildings/building.h"
#include "tests/game/map/workers/worker_world.h"

namespace buildingtest {

// The section of the test's map file every building test may use: a saw mill at (x, y) with its
// looks in slots 0, 6, 7, 8 and 9, one wood per repair, upgrade and build. The extra keys must
// not repeat one of these (the first of two equal keys counts).
std::string MillSection(const std::string& name, const std::string& extraKeys = "", i32 x = 150, i32 y = 100);

class Town : public workertest::World {
public:
  explicit Town(std::vector<std::string> grid = workertest::OpenGrid());
  ~Town();

  // Writes the test's map file (data/test/map.ini).
  void WriteMap(const std::string& text);
  // The objects of a section of the map file, subscribed, added, and set up after loading;
  // the first of them.
  Map::cObject* Load(const std::string& section);
  template <class T>
  T* LoadAs(const std::string& section) {
    return dynamic_cast<T*>(Load(section));
  }
  // An object of the test's own class loaded from a section of the map file as the factory
  // would make it: the next id, the section's words, subscribed, its children, added and set up.
  template <class T>
  T* Adopt(std::unique_ptr<T> object, const std::string& section) {
    T* raw = object.release();
    AdoptObject(raw, section);
    return raw;
  }
  // A section loaded as the building base itself, whatever its kind makes (a saw mill produces).
  Map::cBuilding* LoadPlain(const std::string& section) {
    return Adopt(std::make_unique<Map::cBuilding>(), section);
  }
  // A barn at (30, 40) with its entrance 20 px below, and n workers of the crew in it.
  Map::cBarn* AddRealBarn(int workers);
  // The child of the object with that subType, or null.
  Map::cObject* Child(const Map::cObject& parent, const char* subType) const;
  // The words of event id (w1 and w12 by default), in order.
  std::vector<cGameEvent> Events(i32 id) const { return EventsOf(id); }
  // Steps until the building's state is the one given (at most limit steps); the steps taken.
  int StepUntilState(const Map::cBuilding& building, i32 state, int limit = 4000);

  static constexpr const char* kMapFile = "data/test/map.ini";

private:
  void AdoptObject(Map::cObject* object, const std::string& section);
};

}  // namespace buildingtest
