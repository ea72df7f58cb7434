/*
 * Maps a time to a looping frame: animTime 1000, 4 frames, time 2600 gives frame 2.
 */
#include "engine/gr/gr_sprite.h"

#include <cstdlib>

int CPlaneAnim::GetFrame(int time) const {
  if (animTime == 0) return 0;
  long long t = std::llabs(static_cast<long long>(time)) % animTime;
  return static_cast<int>(t * frameCount / animTime);
}
