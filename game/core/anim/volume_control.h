#pragma once
// The leading level and fade flag of animation sets and object sound sets: what the buildings'
// work-sound list turns up and fades.
#include "engine/sys/types.h"

struct cVolumeControl {
  f32 volume = 1.0f;
  u8 fading = 0;  // each update lowers the volume by 0.01, not below 0

  void StepFade() {
    if (fading == 0) return;
    volume -= 0.01f;
    if (volume < 0.0f) volume = 0.0f;
  }
};
