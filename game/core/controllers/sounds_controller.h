#pragma once
// The level's sounds: a named sound of "data/snd/gameSounds.ini" for each of a fixed set of game
// events, and the level's ambient sounds (its sounds.ini) replayed after random pauses. Switched
// off (fast playback) nothing plays, but the ambient timers run and draw their pauses from the
// game generator as in any step, so that a fast replay draws what the recording drew.
#include <string>
#include <vector>

#include "engine/sys/types.h"
#include "game/core/events/observer.h"
#include "game/core/util/timer_counter.h"

namespace Game {

// Where the controller's sounds go: by name in category 0, or panned to a screen x at level 1.
struct cSoundOutput {
  void (*play)(const char* name) = nullptr;
  void (*playAt)(const char* name, i32 x) = nullptr;
};
// The sound device's output.
cSoundOutput DeviceSoundOutput();

struct cAmbientSound {
  std::string name;   // the section
  std::string sound;  // the sound library's name
  i32 periodMin = 0;  // ms
  i32 periodMax = 0;
  cTimerCounter timer;
};

class cSoundsController final : public cObserver {
public:
  cSoundsController() = default;
  cSoundsController(const cSoundsController&) = delete;
  cSoundsController& operator=(const cSoundsController&) = delete;

  // One ambient sound per section of the file and its includes (not the "Include" list itself),
  // in order, each started with a random pause.
  void LoadAmbientSounds(const char* file);
  // The event's sound from the table; nothing while switched off.
  void OnEvent(const cGameEvent& event) override;
  // Once per model step: each ambient sound whose pause ends plays (when switched on) and draws
  // its next pause.
  void Update(i32 dt);
  // periodMin + the next draw / 32767 of (periodMax - periodMin), rounded; never below 0.
  static i32 DrawPeriod(const cAmbientSound& sound);

  std::vector<cAmbientSound> ambient;
  bool enabled = true;
  cSoundOutput output = DeviceSoundOutput();
};

// The level's controller: null outside a level.
extern cSoundsController* gSoundsController;
// Load stage 3: a new controller with the ambient sounds of the file.
void CreateSoundsController(const char* ambientSoundsFile);
// Unsubscribed from the level's dispatcher and deleted.
void DeleteSoundsController();

}  // namespace Game
