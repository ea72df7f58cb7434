/*
 * Plays one named state of an animation composite and fires its sounds in step with the picture.
 * Load reads a state, its layers and its triggers from an ini file into two flat arrays, joined by
 * the hash of the state's section name. Play picks the key and restarts the clock; from then on
 * Update and the draw calls derive each layer's frame from the same clock value, through
 * LayerShown and LayerTime. Sounds taken from the port during loading belong to the set until
 * Clear gives them back.
 */
#include "game/core/anim/animation_set.h"

#include <cmath>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/anim/sound_port.h"
#include "game/core/util/game_sound.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/round_int.h"

namespace {

bool Named(const char* text) { return text != nullptr && *text != '\0'; }

// A text read from the ini layer, copied before the next calls reuse its buffer.
std::string IniText(const char* file, const char* section, const std::string& key) {
  return iniGetString(file, section, key.c_str(), "");
}

}  // namespace

cAnimationSet::cAnimationSet() {
  layers_.Reserve(10);
  states_.Reserve(10);
}

cAnimationSet::~cAnimationSet() { Clear(); }

void cAnimationSet::Load(const char* iniFile, const char* section) {
  if (!Named(iniFile) || !Named(section) || !fileExists(iniFile)) return;
  file = iniFile;
  cAnimationSetState state;
  state.key = HashString(section);
  state.period = iniGetInt(iniFile, section, "period", 0);
  if (state.period < 1) state.period = kDefaultPeriod;
  state.x = iniGetInt(iniFile, section, "x", 0);
  state.y = iniGetInt(iniFile, section, "y", 0);
  // Layer keys run from 1 and the first gap ends the list: with keys 1, 2 and 4, two layers load.
  for (i32 i = 1; i <= kMaxLayers; ++i) {
    const std::string layer = IniText(iniFile, section, std::to_string(i));
    if (layer.empty()) break;
    LoadLayer(iniFile, layer.c_str(), state.key);
  }
  const std::string sounds = IniText(iniFile, section, "sounds");
  if (!sounds.empty()) LoadSounds(iniFile, sounds.c_str(), state);
  states_.Append(state);
}

void cAnimationSet::LoadLayer(const char* iniFile, const char* section, u32 key) {
  cAnimationSetLayer layer;
  layer.stateKey = key;
  layer.name = section;
  const std::string anim = IniText(iniFile, section, "anim");
  // Without a registry or a known animation the layer keeps its default animation but is still
  // appended, so the numbers by which triggers name later layers do not shift.
  if (Core::cAnimationManager* registry = Core::cAnimationManager::Live()) {
    if (const cAnimation* prototype = registry->Get(anim.c_str())) layer.anim.Assign(*prototype);
  }
  layer.x = iniGetInt(iniFile, section, "x", 0);
  layer.y = iniGetInt(iniFile, section, "y", 0);
  layer.xs = iniGetFloat(iniFile, section, "xs", 0.0f);
  layer.ys = iniGetFloat(iniFile, section, "ys", 0.0f);
  if (layer.xs == 0.0f && layer.ys == 0.0f) layer.xs = layer.ys = 1.0f;
  layer.timeMin = iniGetFloat(iniFile, section, "timeMin", 0.0f);
  // With neither time given the window is 0 to 0, which is empty, so the layer is not shown.
  layer.timeMax = iniGetFloat(iniFile, section, "timeMax", 0.0f);
  layer.layer = iniGetInt(iniFile, section, "layer", 0);
  layer.isCycle = iniGetInt(iniFile, section, "isCycle", 0) != 0;
  layers_.Append(layer);
}

// Sounds are numbered from 0 but layer keys from 1: anim0=2 ties the first sound to the layer
// under key 3. A missing num leaves maxPlays at 0, and the trigger stays silent.
void cAnimationSet::LoadSounds(const char* iniFile, const char* section, cAnimationSetState& state) {
  for (i32 i = 0; i < kMaxSounds; ++i) {
    const std::string n = std::to_string(i);
    const std::string name = IniText(iniFile, section, "sound" + n);
    if (name.empty()) break;
    cSoundTrigger trigger;
    trigger.layer = iniGetInt(iniFile, section, ("anim" + n).c_str(), 0);
    trigger.frame = iniGetInt(iniFile, section, ("frame" + n).c_str(), 0);
    trigger.maxPlays = iniGetInt(iniFile, section, ("num" + n).c_str(), 0);
    trigger.sound = Core::AnimationSoundPort().Get(name.c_str());
    state.triggers.Append(trigger);
  }
}

cAnimationSetState* cAnimationSet::PlayingState() {
  for (cAnimationSetState& s : states_) {
    if (s.key == stateKey) return &s;
  }
  return nullptr;
}

const cAnimationSetState* cAnimationSet::PlayingState() const {
  return const_cast<cAnimationSet*>(this)->PlayingState();
}

void cAnimationSet::Play(const char* state, i32 period) {
  if (!Named(state)) return;
  stateKey = HashString(state);
  if (period == 0) {
    if (const cAnimationSetState* s = PlayingState()) clock.period = s->period;
    clock.Set(kTimerCyclic, true);
  } else {
    clock.period = period;
    clock.Set(kTimerCyclic, false);
  }
  Restart();
}

void cAnimationSet::Restart() {
  clock.Rewind();
  ResetSoundTriggers();
}

void cAnimationSet::ResetSoundTriggers() {
  for (cAnimationSetState& s : states_) {
    if (s.key != stateKey) continue;
    for (i32 i = 0; i < s.triggers.Count(); ++i) {
      s.triggers[i].plays = 0;
      s.triggers[i].armed = 1;
    }
  }
}

bool cAnimationSet::Update(i32 dt) {
  StepFade();
  // Sounds are looked up before the clock moves, so the value Restart left gets its turn too. At
  // volume 0 nothing new fires, but FollowVolume still hands the 0 to sounds that play, so a
  // fade-out reaches them to its end.
  if (!clock.Has(kTimerFinished) && hidden == 0 && soundOn != 0) {
    if (volume != 0.0f) UpdateSounds();
    FollowVolume();
  }
  return clock.Update(dt);
}

// A cycling layer counts clock time from its window's start: value 900, period 2000 and timeMin
// 0.25 give 900 - 500 = 400. Otherwise the animation's period is stretched over the window:
// progress 0.5 in a window of 0.25 to 0.75 is a share of 0.5, so a period of 800 gives 400. Call
// it after LayerShown, which is false for an empty window and so keeps the divisor from being 0.
i32 cAnimationSet::LayerTime(const cAnimationSetLayer& layer) const {
  if (layer.isCycle) return RoundToInt(f64(clock.value) - std::nearbyint(f64(clock.period) * layer.timeMin));
  const f64 share = (f64(Progress()) - layer.timeMin) / (f64(layer.timeMax) - layer.timeMin);
  return RoundToInt(share * f64(layer.anim.Period()));
}

bool cAnimationSet::LayerShown(const cAnimationSetLayer& layer) const {
  const f32 p = Progress();
  return layer.timeMin <= p && p < layer.timeMax;
}

void cAnimationSet::UpdateSounds() {
  cAnimationSetState* state = PlayingState();
  if (state == nullptr) return;
  // Counts the state's layers whether shown or not, since triggers name a layer by its place in
  // the file.
  i32 index = 0;
  for (const cAnimationSetLayer& layer : layers_) {
    if (layer.stateKey != stateKey) continue;
    if (LayerShown(layer)) {
      const i32 frame = layer.anim.FrameAt(LayerTime(layer));
      for (i32 i = 0; i < state->triggers.Count(); ++i) {
        cSoundTrigger& t = state->triggers[i];
        if (t.layer != index) continue;
        // One stay on the frame fires once, however many updates it lasts: for a trigger on frame
        // 3 with maxPlays 2, the frames 3, 3, 4, 3 fire at the first and the last.
        if (frame != t.frame) t.armed = 1;
        else if (t.armed != 0 && t.plays < t.maxPlays && t.sound != nullptr) Fire(t);
      }
    }
    index += 1;
  }
}

void cAnimationSet::Fire(cSoundTrigger& trigger) {
  Core::cAnimationSoundPort& port = Core::AnimationSoundPort();
  // Level and pan go first so that the sound starts with them.
  port.SetLevel(trigger.sound, volume);
  if (position.x != kSoundNoPosition) port.SetPan(trigger.sound, GetSoundPan(position.x));
  port.Start(trigger.sound);
  trigger.plays += 1;
  trigger.armed = 0;
}

void cAnimationSet::FollowVolume() {
  cAnimationSetState* state = PlayingState();
  if (state == nullptr) return;
  Core::cAnimationSoundPort& port = Core::AnimationSoundPort();
  for (i32 i = 0; i < state->triggers.Count(); ++i) {
    cSound* sound = state->triggers[i].sound;
    if (sound != nullptr && port.IsPlaying(sound)) port.SetLevel(sound, volume);
  }
}

void cAnimationSet::DrawBack(Point at, bool overlay, u32 mode, u32 colour) const {
  DrawLayers(at, -255, -1, overlay, mode, colour);
}

void cAnimationSet::DrawFront(Point at, bool overlay, u32 mode, u32 colour) const {
  DrawLayers(at, 0, 255, overlay, mode, colour);
}

void cAnimationSet::DrawLayers(Point at, i32 lowest, i32 highest, bool overlay, u32 mode, u32 colour) const {
  if (clock.Has(kTimerFinished) || hidden != 0) return;
  Point offset;
  if (const cAnimationSetState* state = PlayingState()) offset = {state->x, state->y};
  for (const cAnimationSetLayer& layer : layers_) {
    if (layer.stateKey != stateKey || layer.layer < lowest || layer.layer > highest) continue;
    if (layer.anim.sprite == nullptr || !LayerShown(layer)) continue;
    const Point point{at.x + offset.x + layer.x, at.y + offset.y + layer.y};
    const i32 frame = layer.anim.FrameAt(LayerTime(layer));
    layer.anim.DrawScaledFrame(point, layer.xs, layer.ys, frame);
    // The tint lies exactly over the layer as drawn.
    if (overlay && !layer.anim.Has(kAnimAdd)) layer.anim.DrawScaledFrameEx(point, layer.xs, layer.ys, mode, colour, frame);
  }
}

void cAnimationSet::Clear() {
  clock.Set(kTimerFinished, true);
  layers_.Clear();
  Core::cAnimationSoundPort& port = Core::AnimationSoundPort();
  for (cAnimationSetState& s : states_) {
    for (i32 i = 0; i < s.triggers.Count(); ++i) {
      cSoundTrigger& t = s.triggers[i];
      if (t.sound == nullptr) continue;
      // Stopped before the release, after which the pointer is no longer the set's to use.
      port.Stop(t.sound);
      port.Release(t.sound);
      t.sound = nullptr;
    }
  }
  states_.Clear();
}
