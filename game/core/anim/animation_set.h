#pragma once
// A layered, timed composite of registry animations with sounds fired on given frames: one or
// more named states of an object's activity, of which one plays at a time.
#include <string>

#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/anim/volume_control.h"
#include "game/core/util/geometry.h"
#include "game/core/util/grow_array.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"

struct cSound;

struct cSoundTrigger {
  i32 layer = 0;     // among the layers of its state, in file order, from 0
  i32 frame = 0;     // the frame of that layer that fires the sound
  i32 plays = 0;     // in this cycle
  i32 maxPlays = 0;  // per cycle (0 never plays)
  u8 armed = 1;
  cSound* sound = nullptr;  // the set's own; null when the bank lacks the name
};

struct cAnimationSetState {
  u32 key = 0;  // HashName of its section name
  i32 x = 0, y = 0;
  i32 period = 2000;
  cSmallVector<cSoundTrigger, 5> triggers;
};

struct cAnimationSetLayer {
  u32 stateKey = 0;
  cAnimation anim;  // a copy holding one reference
  i32 x = 0, y = 0;
  f32 xs = 1.0f, ys = 1.0f;
  i32 layer = 0;  // -255..-1 behind the owner, 0..255 in front
  f32 timeMin = 0.0f, timeMax = 0.0f;  // shown while timeMin <= progress < timeMax
  bool isCycle = false;  // runs at its own speed from timeMin on, else stretched over the window
  std::string name;      // its ini section
};

class cAnimationSet : public cVolumeControl {
public:
  static constexpr i32 kMaxLayers = 50;
  static constexpr i32 kMaxSounds = 10;
  static constexpr i32 kDefaultPeriod = 2000;

  Point position;        // the owner's screen position; x pans the sounds unless kSoundNoPosition
  std::string file;      // the ini file last loaded from
  cTimerCounter clock{0, 0, kTimerFinished};
  u32 stateKey = 0;      // the playing state
  u8 hidden = 0;         // nothing drawn, no sound fired
  u8 soundOn = 1;        // 0 silences the trigger sounds

  cAnimationSet();
  ~cAnimationSet();
  cAnimationSet(const cAnimationSet&) = delete;
  cAnimationSet& operator=(const cAnimationSet&) = delete;

  // Appends the state of that section with its layers and sound triggers; nothing for an empty
  // name or a missing file.
  void Load(const char* file, const char* section);
  // Selects a state: period 0 cycles with the state's period, another plays once over it.
  void Play(const char* state, i32 period);
  void Restart();
  // True on the step at which the clock's period ends.
  bool Update(i32 dt);
  void DrawBack(Point at, bool overlay, u32 mode, u32 colour) const;
  void DrawFront(Point at, bool overlay, u32 mode, u32 colour) const;
  // The playing state's layers numbered lowest..highest; with overlay, each non-additive layer
  // again in the given mode and colour.
  void DrawLayers(Point at, i32 lowest, i32 highest, bool overlay, u32 mode, u32 colour) const;
  void ResetSoundTriggers();
  // Finished, no layers, no states; every trigger sound stopped and given back.
  void Clear();

  // Clock value / period; 0 for a period of 0.
  f32 Progress() const { return clock.GetProgress(); }
  // The time of a layer's animation at the clock's value.
  i32 LayerTime(const cAnimationSetLayer& layer) const;
  // Whether the clock's progress lies in the layer's window.
  bool LayerShown(const cAnimationSetLayer& layer) const;

  i32 LayerCount() const { return layers_.Count(); }
  const cAnimationSetLayer& Layer(i32 i) const { return layers_.At(i); }
  i32 StateCount() const { return states_.Count(); }
  const cAnimationSetState& State(i32 i) const { return states_.At(i); }

private:
  cAnimationSetState* PlayingState();
  const cAnimationSetState* PlayingState() const;
  void LoadLayer(const char* file, const char* section, u32 stateKey);
  void LoadSounds(const char* file, const char* section, cAnimationSetState& state);
  void UpdateSounds();
  // Trigger sounds that play take the volume (a fade reaches them).
  void FollowVolume();
  void Fire(cSoundTrigger& trigger);

  cGrowArray<cAnimationSetLayer> layers_;
  cGrowArray<cAnimationSetState> states_;
};
