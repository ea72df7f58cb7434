#pragma once
// Up to ten timed, positional sounds of a map object: an entry started with an activity's
// duration plays after its phase, repeats at its period and stops when the duration has passed.
#include <string>

#include "engine/sys/types.h"
#include "game/core/anim/volume_control.h"
#include "game/core/util/timer_counter.h"

// The game-wide object-sound switch, on at start; fast playback turns it off and on again.
void SetObjectSoundsOn(bool on);
bool ObjectSoundsOn();

struct cObjectSoundEntry {
  std::string sound;  // empty: no sound
  cTimerCounter length{0, 0, kTimerFinished};
  f32 phase = 0.0f;  // delay before the first play, a share of the duration
  cTimerCounter phaseTimer{0, 0, kTimerFinished};
  f32 period = 0.0f;  // repeat interval, a share of the duration
  cTimerCounter repeatTimer{0, 0, kTimerFinished};
  u8 isRepeat = 0;
};

class cObjectSoundSet : public cVolumeControl {
public:
  static constexpr i32 kEntries = 10;

  std::string section;  // the section last loaded
  i32 x = 0;            // the owner's screen x at the last start; kSoundNoPosition: unpanned

  // Reads entries 0 to 9 of the section, replacing what an earlier load read; nothing for an
  // empty name or a missing file.
  void Load(const char* file, const char* sectionName);
  // Arms entry i for an activity of duration ms (0: in units of one second).
  void Start(i32 i, i32 atX, i32 duration);
  void Update(i32 dt);

  // Entry i; an index outside 0..9 yields the static default entry, which has no sound.
  cObjectSoundEntry& Entry(i32 i);

private:
  void Play(const cObjectSoundEntry& entry) const;

  cObjectSoundEntry entries_[kEntries];
};

// A value moved towards its target by steps.
struct cSteppedValue {
  f32 current = 0.0f;
  f32 target = 0.0f;
  f32 step = 0.0f;
};

// When |current - target| <= |step|, current becomes the target and the result is true;
// otherwise current moves by |step| towards the target and the result is false.
bool StepTowards(cSteppedValue& value);
