// A worker's animation rows: loading them from a skin section, restarting the current one, the
// animation step with the repair dust, and drawing.
#include <cmath>
#include <cstdio>

#include "engine/sys/ini.h"
#include "engine/sys/str.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/app_loading.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/frame_profiler.h"
#include "game/core/util/bad_index.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

constexpr const char* kRowPrefixes[kWorkerRows] = {
    nullptr, "stay", "move", "moveWithWater", "moveWithBag", "dig", "repair", "build", "gather", "axe", "pick",
    "happy", "happy2", "pour", "talk", "boat", "ill", "putOutFire", nullptr, nullptr, nullptr};

// The healer's rows (fetch, tend, carry back) have no keys of their own: they take its walk and
// its repair.
i32 KeyRow(i32 row) {
  switch (row) {
    case kHealerFetchRow:
    case kHealerCarryRow:
      return ActionMove;
    case kHealerTendRow:
      return ActionRepair;
    default:
      return row;
  }
}

// Whether the level map holds an object of the type.
bool LevelHolds(const char* type) {
  if (gLevelMap == nullptr) return false;
  const u32 key = HashString(type);
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    const cObject* object = gLevelMap->At(i);
    if (object != nullptr && object->typeKey == key) return true;
  }
  return false;
}

// Frames from the end of a repair stroke at which the dust rises.
constexpr i32 kDustFramesBeforeEnd = 5;

// Advances the clock; a looping animation starts over when its period ends.
void AdvanceLooping(cAnimation& animation, i32 dt) {
  if (animation.clock.Update(dt) && animation.Has(kAnimLoop)) animation.SetTime(0);
}

i32 CurrentFrame(const cAnimation& animation) {
  if (animation.Period() <= 0) return 0;
  return i32(f32(animation.clock.value) / f32(animation.Period()) * f32(animation.FrameCount()));
}

}  // namespace

const char* WorkerRowPrefix(i32 row) {
  if (row < 0 || row >= kWorkerRows) return nullptr;
  return kRowPrefixes[row];
}

cAnimation& cPerson::Anim(i32 row, i32 d) {
  if (row < 0 || row >= kWorkerRows || d < 0 || d >= kWorkerDirections) return BadIndexElement<cAnimation>();
  return actions[row][d];
}

void cPerson::SetAction(i32 startFrame, i32 duration) {
  if (action < 0 || action >= kWorkerRows || direction < 0 || direction >= kWorkerDirections) return;
  cAnimation& a = actions[action][direction];
  const i32 count = a.FrameCount();
  const i32 start = startFrame == count ? a.Period() - 10
                                        : i32(f32(startFrame) / f32(count) * f32(a.Period()));
  if (action == ActionPutOutFire && duration > 0) {
    a.SetFlag(kAnimSpriteTime, true);
    a.SetPeriod(duration);
  }
  a.SetTime(start);
  SetHidden(action == ActionHidden);
}

void cPerson::LoadActionRow(const char* file, const char* section, i32 row) {
  const char* prefix = WorkerRowPrefix(KeyRow(row));
  if (prefix == nullptr) return;
  for (i32 d = 0; d < kWorkerDirections; ++d) {
    char key[32];
    std::snprintf(key, sizeof key, "%s_anim%d", prefix, d);
    const char* name = iniGetString(file, section, key, "");
    if (name == nullptr || name[0] == '\0' || strEqualNoCase(name, "null")) continue;
    if (const cAnimation* prototype = Core::AnimationManager().Get(name)) actions[row][d].Assign(*prototype);
  }
}

void cPerson::LoadOperationAnims(i32 level, const char* section) {
  if (level == 6 || LevelHolds("vegetableField")) LoadActionRow(kPersonsFile, section, ActionPour);
  if (level == 8 || LevelHolds("boat")) LoadActionRow(kPersonsFile, section, ActionBoat);
}

bool cPerson::LoadAnimsIni(const char* file, const char* section) {
  // The profiler belongs to the main thread; loads on the level-loading thread go untimed.
  const bool timed = !LoadingThreadSync().running;
  if (timed) cFrameProfiler::Instance().BeginBlock("PERSON");
  for (i32 row = ActionStay; row < kWorkerRows; ++row) {
    if (row != ActionPour && row != ActionBoat) LoadActionRow(file, section, row);
  }
  // The current row starts over; a worker stays hidden until its first walk or pose, so a
  // load does not show it (and a worker from either map form is the same).
  const bool hidden = Has(ObjectFlags::Hidden);
  SetAction(0, 0);
  SetHidden(hidden);
  if (const cAnimation* prototype = Core::AnimationManager().Get(kDustAnimation)) {
    dust.Assign(*prototype);
    dust.clock.Set(kTimerFinished, true);
  }
  for (i32 d = 0; d < kWorkerDirections; ++d) {
    char key[32];
    std::snprintf(key, sizeof key, "dustDelta%dx", d);
    dustOffsets[d].x = iniGetInt(file, section, key, 0);
    std::snprintf(key, sizeof key, "dustDelta%dy", d);
    dustOffsets[d].y = iniGetInt(file, section, key, 0);
  }
  gBaseWalkPeriod = actions[ActionMove][kDirectionDown].Period();
  if (timed) cFrameProfiler::Instance().EndBlock();
  return true;
}

bool cPerson::LoadIni(const char* file, const char* section) {
  sounds.Load(kSoundsFile, kSoundsSection);
  return cSubjectObject::LoadIni(file, section);
}

void cPerson::UpdateDust() {
  if (state != WorkerWorking || action != ActionRepair || !dust.clock.Has(kTimerFinished)) return;
  const cAnimation& repair = CurrentAnim();
  if (CurrentFrame(repair) >= repair.FrameCount() - kDustFramesBeforeEnd) dust.SetTime(0);
}

void cPerson::UpdateAnimation(i32 dt) {
  cSubjectObject::UpdateAnimation(dt);
  AdvanceLooping(CurrentAnim(), dt);
  AdvanceLooping(dust, dt);
  UpdateDust();
}

void cPerson::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (action != ActionHidden) {
    const Point at = RoundedPosition();
    const f32 h = gLevelMap != nullptr ? GetSurfaceHeightAt(at) : 0.0f;
    const Point p{at.x + context->offsetX, at.y + context->offsetY - i32(std::nearbyint(h))};
    if (!dust.clock.Has(kTimerFinished)) {
      const Point offset = dustOffsets[direction >= 0 && direction < kWorkerDirections ? direction : 0];
      dust.Draw({p.x + offset.x, p.y + offset.y});
    }
    const i32 alpha = fade.timer.Has(kTimerFinished) ? 255 : i32(std::nearbyint(fade.current));
    CurrentAnim().DrawScaledXYAlpha(p, 1.0f, 1.0f, alpha);
  }
  if (DebugSwitchOn(DebugSwitch::Game_Map_Show_Path) && IsWalking()) follower.DrawDebug();
}

}  // namespace Map
