// The bolt and the meteor of the weather start the thunder controller's strikes.
#include "game/core/controllers/thunder_controller.h"

namespace Game {

// Filled when the weather's classes exist: each casts the object to its class and starts it.
cStrikeStarters WeatherStrikeStarters() { return {}; }

}  // namespace Game
