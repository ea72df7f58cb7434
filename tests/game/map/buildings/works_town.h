#pragma once
// The factory, school and hospital tests: the building tests' town with a barn and its crew, a
// section of keys written as the test's map, and an order as a click puts it in the queue.
#include <map>
#include <string>

#include "game/core/controllers/operations_queue.h"
#include "tests/game/map/buildings/building_world.h"

namespace buildingtest {

using Keys = std::map<std::string, std::string>;

// "[name]" and the keys of the base with the extra ones replaced or added (an empty value drops
// the key).
inline std::string KeySection(const std::string& name, const Keys& base, const Keys& extra) {
  Keys keys = base;
  for (const auto& [key, value] : extra) keys[key] = value;
  std::string text = "[" + name + "]\n";
  for (const auto& [key, value] : keys) {
    if (!value.empty()) text += key + "=" + value + "\n";
  }
  return text;
}

// The keys every building of these tests has at (200, 100), its worker standing 20 px below.
inline Keys WorksKeys(const char* subType) {
  return {{"type", "building"},   {"subType", subType}, {"x", "200"},         {"y", "100"},
          {"boundXS", "20"},      {"boundYS", "20"},    {"supportY", "20"},   {"anim0", "MNormal"},
          {"anim6", "MBroken"},   {"anim8", "MFire"},   {"Person_Get_Resource_Time", "500"},
          {"Person_Repair_Time", "500"}, {"Person_PutOutFire_Time", "500"},
          {"childScript", "data/buildings/icons.ini"}};
}

// A click that asks for an order, handed to the queue as the level does.
inline bool Order(Map::cObject& object) {
  if (!object.OnClick(true)) return false;
  Game::gOperationsQueue->Enqueue(object.id);
  return true;
}

// The worker of the id reports its arrival at the object.
inline void Arrive(i32 workerId, const Map::cObject& at) {
  cGameEvent arrived;
  InitGameEvent(arrived, EventWorkerArrived);
  arrived.objectId = workerId;
  arrived.secondId = at.id;
  SendGameEvent(arrived);
}

inline bool ChildShown(const Town& town, const Map::cObject& parent, const char* subType) {
  const Map::cObject* child = town.Child(parent, subType);
  return child != nullptr && !child->Has(Map::ObjectFlags::Hidden);
}

}  // namespace buildingtest
