/*
 * Plays an object's sounds at shares of an activity's length. Start turns an entry's shares into
 * milliseconds and rewinds its length and phase timers; Update then steps the entries, and the end
 * of the phase plays the sound and may set the repeat timer going. The place x is one for the
 * whole set, so a later Start also moves the repeats of entries already running.
 */
#include "game/core/anim/object_sound_set.h"

#include <atomic>
#include <cmath>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/core/anim/sound_port.h"
#include "game/core/util/bad_index.h"
#include "game/core/util/round_int.h"

namespace {

std::atomic<bool> gObjectSoundsOn{true};

}  // namespace

void SetObjectSoundsOn(bool on) { gObjectSoundsOn = on; }

bool ObjectSoundsOn() { return gObjectSoundsOn; }

void cObjectSoundSet::Load(const char* file, const char* sectionName) {
  if (file == nullptr || *file == '\0' || sectionName == nullptr || *sectionName == '\0') return;
  if (!fileExists(file)) return;
  section = sectionName;
  for (i32 i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    cObjectSoundEntry& e = entries_[i];
    e.sound = iniGetString(file, sectionName, ("sound" + n).c_str(), "");
    e.phase = iniGetFloat(file, sectionName, ("phase" + n).c_str(), 0.0f);
    e.period = iniGetFloat(file, sectionName, ("period" + n).c_str(), 0.0f);
    e.isRepeat = iniGetInt(file, sectionName, ("isRepeat" + n).c_str(), 0) != 0 ? 1 : 0;
  }
}

cObjectSoundEntry& cObjectSoundSet::Entry(i32 i) {
  if (i < 0 || i >= kEntries) return BadIndexElement<cObjectSoundEntry>();
  return entries_[i];
}

void cObjectSoundSet::Start(i32 i, i32 atX, i32 duration) {
  cObjectSoundEntry& e = Entry(i);
  if (e.sound.empty()) return;
  x = atX;
  // With duration 4000, phase 0.25 waits 1000. With duration 0 a share counts in seconds: phase
  // 0.5 waits 500 and the length becomes 1500, so the first play falls inside it.
  const f64 unit = duration != 0 ? f64(duration) : 1000.0;
  e.phaseTimer.period = RoundToInt(f64(e.phase) * unit);
  e.length.period = duration != 0 ? duration : RoundToInt(f64(e.phaseTimer.period) + 1000.0);
  e.repeatTimer.period = RoundToInt(f64(e.period) * unit);
  e.length.Rewind();
  e.phaseTimer.Rewind();
}

void cObjectSoundSet::Play(const cObjectSoundEntry& entry) const {
  if (!ObjectSoundsOn() || entry.sound.empty()) return;
  Core::AnimationSoundPort().PlayAt(entry.sound.c_str(), x, volume);
}

void cObjectSoundSet::Update(i32 dt) {
  StepFade();
  for (cObjectSoundEntry& e : entries_) {
    // The length goes first, so that its end finishes both other timers before they are stepped.
    // The repeat goes before the phase, so that one started below does not lose this step's dt.
    if (e.length.Update(dt)) {
      e.phaseTimer.Set(kTimerFinished, true);
      e.repeatTimer.Set(kTimerFinished, true);
    }
    if (e.repeatTimer.Update(dt)) {
      e.repeatTimer.Rewind();
      Play(e);
    }
    if (e.phaseTimer.Update(dt)) {
      // A repeat needs a period: one of 0 would play on every update.
      if (e.isRepeat != 0 && e.repeatTimer.period >= 1) e.repeatTimer.Rewind();
      Play(e);
    }
  }
}

// From 0 to 1 by 0.4 the value goes 0.4, 0.8, then exactly 1 with true, so it does not overshoot.
bool StepTowards(cSteppedValue& v) {
  const f32 step = std::fabs(v.step);
  if (std::fabs(v.current - v.target) <= step) {
    v.current = v.target;
    return true;
  }
  v.current += v.target < v.current ? -step : step;
  return false;
}
