/*
 * Turns game events into sounds through a fixed table and replays the ambient sounds on timers. An
 * event passes through OnEvent to the table lookup, then a condition on its value, and ends at one
 * of the two output functions. Update drives the ambient side on its own: a timer that ends plays
 * its sound and is started again with a newly drawn pause. Both sides share the output and the
 * enabled switch.
 */
#include "game/core/controllers/sounds_controller.h"

#include <cstring>

#include "engine/snd/snd.h"
#include "engine/sys/ini.h"
#include "game/core/debug/file_notes.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/game_sound.h"
#include "game/core/util/ini_section_list.h"
#include "game/core/util/random_lcg.h"
#include "game/core/util/round_int.h"

namespace Game {

cSoundsController* gSoundsController = nullptr;

void CreateSoundsController(const char* ambientSoundsFile) {
  DeleteSoundsController();
  gSoundsController = new cSoundsController();
  gSoundsController->LoadAmbientSounds(ambientSoundsFile);
}

void DeleteSoundsController() {
  // The controller leaves the dispatcher before it is deleted, so that no event is sent to a dead
  // object; the dispatcher itself may already be gone.
  if (gSoundsController != nullptr && gEventDispatcher != nullptr) gEventDispatcher->Unsubscribe(gSoundsController);
  delete gSoundsController;
  gSoundsController = nullptr;
}

cSoundOutput DeviceSoundOutput() {
  cSoundOutput out;
  out.play = [](const char* name) { sndPlay(name, kSndCategoryEffects); };
  out.playAt = [](const char* name, i32 x) { PlaySoundAtX(name, x, 1.0f); };
  return out;
}

namespace {

enum class How : u8 { Plain, AtX, AtStartX };
enum class When : u8 { Always, NotSilent, HadRested };

// One row of the table: the sound of an event id, where its x comes from, and the condition on the
// event's value.
struct cEventSound {
  i32 event;
  const char* sound;
  How how;
  When when;
};

constexpr cEventSound kEventSounds[] = {
    {EventTaskCompleted, "TaskCompleted", How::Plain, When::Always},
    {EventTaskProgress, "TaskCompleted", How::Plain, When::Always},
    {EventAllTasksCompleted, "AllTasksCompleted", How::Plain, When::Always},
    {EventOvertimeStarted, "LevelClock", How::Plain, When::Always},
    {EventBonusTimeEnded, "LevelClock", How::Plain, When::Always},
    {EventGameOver, "GameOver", How::Plain, When::Always},
    {EventFireFightStarted, "PutOutFire", How::AtX, When::Always},
    {EventUpgradeStarted, "ObjectPlanUpgrade", How::AtX, When::Always},
    {EventBuildingUpgraded, "ObjectUpgraded", How::AtX, When::NotSilent},
    {EventBuildingBroken, "ObjectBroken", How::AtX, When::NotSilent},
    {EventLightningStrike, "Lightning", How::AtX, When::Always},
    {EventMeteorLaunched, "MeteorStart", How::AtStartX, When::Always},
    {EventWarmingStarted, "WorkerWarm", How::AtX, When::Always},
    {EventWorkerLeftBarn, "WorkerOut", How::AtX, When::HadRested},
    {EventLevelStarted, "LevelStart", How::Plain, When::Always},
    {EventBonusResourcePicked, "PickBonus", How::AtX, When::Always},
    {EventBonusScorePicked, "PickBonus", How::AtX, When::Always},
    {EventShopBuilt, "ShopBuild", How::Plain, When::Always},
};

// Takes the first row with the id, so a second row for the same event would not be reached. The
// pointer goes into the constant table and stays valid.
const cEventSound* EventSoundOf(i32 id) {
  for (const cEventSound& s : kEventSounds) {
    if (s.event == id) return &s;
  }
  return nullptr;
}

// The meaning of event.value depends on the row: non-zero silences an upgraded or broken building,
// while for a worker leaving the barn non-zero means he had rested and lets the sound play.
bool Wanted(When when, const cGameEvent& event) {
  switch (when) {
    case When::NotSilent: return event.value == 0;
    case When::HadRested: return event.value != 0;
    default: return true;
  }
}

void StartTimer(cTimerCounter& timer, i32 period) {
  timer.period = period;
  timer.value = 0;
  timer.Set(kTimerFinished, false);
}

}  // namespace

// With periodMin 1000 and periodMax 3000, a draw of 16384 gives r of about 0.5 and a pause of 2000
// ms. Each call takes exactly one draw from the game generator.
i32 cSoundsController::DrawPeriod(const cAmbientSound& sound) {
  const f64 r = f64(RandomLcgNext()) / 32767.0;
  const i32 period = RoundToInt(f64(sound.periodMin) + r * (f64(sound.periodMax) - f64(sound.periodMin)));
  return period > 0 ? period : 0;
}

// Appends to the list without clearing it. Each section costs one draw, so the order and number of
// sections decide what the generator gives afterwards.
void cSoundsController::LoadAmbientSounds(const char* file) {
  cIniSectionList sections;
  sections.Load(file);
  for (i32 i = 0; i < sections.Count(); ++i) {
    const char* section = sections.Name(i);
    if (std::strcmp(section, "Include") == 0) continue;
    const char* source = sections.SourceFile(i);
    cAmbientSound sound;
    sound.name = section;
    sound.sound = iniGetString(source, section, "sound", "");
    sound.periodMin = iniGetInt(source, section, "periodMin", 0);
    sound.periodMax = iniGetInt(source, section, "periodMax", 0);
    // Swapped limits are only noted: the formula in DrawPeriod still gives a pause between them.
    if (sound.periodMax < sound.periodMin)
      LogFileNoteOnce(source, section, "periodMax", "below periodMin: the pause lies between the two");
    StartTimer(sound.timer, DrawPeriod(sound));
    ambient.push_back(std::move(sound));
  }
}

void cSoundsController::OnEvent(const cGameEvent& event) {
  if (!enabled) return;
  const cEventSound* s = EventSoundOf(event.id);
  if (s == nullptr || !Wanted(s->when, event)) return;
  switch (s->how) {
    case How::Plain:
      if (output.play != nullptr) output.play(s->sound);
      break;
    case How::AtX:
      if (output.playAt != nullptr) output.playAt(s->sound, event.x);
      break;
    case How::AtStartX:
      if (output.playAt != nullptr) output.playAt(s->sound, event.x2);
      break;
  }
}

void cSoundsController::Update(i32 dt) {
  for (cAmbientSound& sound : ambient) {
    if (!sound.timer.Update(dt)) continue;
    // The switch guards only the playback; the restart below must stay outside it, or the number
    // of draws would depend on the switch.
    if (enabled && output.play != nullptr) output.play(sound.sound.c_str());
    StartTimer(sound.timer, DrawPeriod(sound));
  }
}

}  // namespace Game
