#pragma once
// Creature tests: the buildings' small level with the creatures' animations (a rabbit with idle,
// action, second action and five walking slots of 800 ms, a dog with bite poses, a snake with
// eight crawling directions, a penguin with its slide), a map file of the test and a section
// writer.
#include <map>
#include <string>

#include "game/core/util/binary_stream.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/workers/worker_world.h"

namespace creaturetest {

constexpr i32 kIdlePeriod = 1000;
constexpr i32 kActionPeriod = 600;
constexpr i32 kWalkPeriod = 800;

using Keys = std::map<std::string, std::string>;

// "[name]" with the keys in order.
std::string Section(const std::string& name, const Keys& keys);

class Meadow : public buildingtest::Town {
public:
  explicit Meadow(std::vector<std::string> grid = workertest::OpenGrid());
  // The first object a section of the map file makes, as the given class (null otherwise).
  template <class T>
  T* LoadSection(const std::string& name, const Keys& keys) {
    WriteMap(Section(name, keys));
    return dynamic_cast<T*>(Load(name));
  }
};

// What the object writes to map.bin past its type and subType words.
template <class T>
std::string BlockOf(T& object) {
  const std::string all = maptest::WrittenBy([&](cBinaryStream& s) { object.SaveBinary(s); });
  auto stringBytes = [](size_t n) { return 1 + n + (n > 0 ? 1 : 0); };
  return all.substr(stringBytes(object.type.Length()) + stringBytes(object.subType.Length()));
}

// Loads the block into a fresh object; false when the load fails. Sets whether the stream ended.
template <class T>
bool LoadBlock(T& object, const std::string& block, bool* atEnd = nullptr) {
  cBinaryStream s;
  s.SetData(block.data(), u32(block.size()));
  const bool loaded = object.LoadBinary(s);
  if (atEnd != nullptr) *atEnd = s.AtEnd();
  return loaded;
}

}  // namespace creaturetest
