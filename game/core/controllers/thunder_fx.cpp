// The bolt and the meteor of the weather start the thunder controller's strikes.
#include "game/core/controllers/thunder_controller.h"
#include "game/fx/weather/thunder.h"
#include "game/map/core/map_object.h"

namespace Game {

// Each casts the object to its class and starts it; an object of another class starts nothing.
cStrikeStarters WeatherStrikeStarters() {
  cStrikeStarters s;
  s.strike = [](Map::cObject& o, Point target, i32 targetId, bool setOnFire) {
    auto* bolt = dynamic_cast<Fx::cThunder*>(&o);
    if (bolt == nullptr) return false;
    bolt->Strike(target, targetId, u8(setOnFire ? 1 : 0));
    return true;
  };
  s.launch = [](Map::cObject& o, Point target, bool setOnFire, i32 targetId) {
    auto* meteor = dynamic_cast<Fx::cMeteor*>(&o);
    if (meteor == nullptr) return false;
    meteor->Launch(target, u8(setOnFire ? 1 : 0), targetId);
    return true;
  };
  return s;
}

}  // namespace Game
