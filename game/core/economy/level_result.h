#pragma once
// What a finished level scored, line by line, and the resources it saw: kept with the score
// arithmetic (game/core/level/level_score.h) and shown by the interface's statistics window.
#include "engine/sys/types.h"
#include "game/core/economy/resource_names.h"

struct cLevelResult {
  u8 won = 0;
  i32 tasksScore = 0;
  i32 resourcesScore = 0;
  i32 walkScore = 0;
  i32 timeBonus = 0;
  i32 eventScore = 0;  // the running score; the level screen's copy holds the level total
  i32 previousTotal = 0;
  i32 newTotal = 0;
  i32 timeUsed = 0;  // ms
  i32 finalStock[kResourceCount] = {};
  i32 resourceSeen[kResourceCount] = {};
  u8 inBonusTime = 0;

  // Water and wood count as seen from the start.
  cLevelResult() {
    resourceSeen[ResourceWater] = 1;
    resourceSeen[ResourceWood] = 1;
  }
};
