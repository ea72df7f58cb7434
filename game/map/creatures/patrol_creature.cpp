/*
 * Keeps a creature's list of waypoints, picks the next one to walk to, and bites workers. A bite
 * runs over two calls: Update searches the crew and Bite raises the biting flag and notes the
 * place, then the next UpdateAnimation lowers the flag and shows the pose. No new search starts
 * while the flag is up. Loading replaces the list, and wayPointsCount has to be brought up to date
 * wherever the list changes.
 */
#include "game/map/creatures/patrol_creature.h"

#include <cmath>
#include <cstdio>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/creatures/simple_creature.h"
#include "game/map/workers/person.h"

namespace Map {

namespace {

constexpr u32 kWaypointColour = 0xFF00FF00;

// Builds the two ini keys of one waypoint, numbered from 0: index 3 gives waypoint3X and
// waypoint3Y. 32 bytes hold the longest i32 with room to spare.
struct cWaypointKeys {
  char x[32];
  char y[32];
  explicit cWaypointKeys(i32 i) {
    std::snprintf(x, sizeof x, "waypoint%dX", i);
    std::snprintf(y, sizeof y, "waypoint%dY", i);
  }
};

}  // namespace

cPatrolCreature::cPatrolCreature() {
  keepInBox = false;
  SetFlag(ObjectFlags::Operable, false);
}

bool cPatrolCreature::AcceptCount(u32 count) const {
  if (count == 0) {
    logPrintf("[cPatrolCreature] %s: no waypoints, not loaded\n", name.Text());
    return false;
  }
  if (count > kMaxWayPoints) {
    logPrintf("[cPatrolCreature] %s: %u waypoints, more than %u, not loaded\n", name.Text(), count, kMaxWayPoints);
    return false;
  }
  return true;
}

bool cPatrolCreature::LoadIni(const char* file, const char* section) {
  if (!cMovingCreature::LoadIni(file, section)) return false;
  biteRadius = iniGetFloat(file, section, "biteRadius", 0.0f);
  const i32 count = iniGetInt(file, section, "wayPointsCount", 0);
  // A negative count is turned into 0 before the cast; otherwise -1 would become 4294967295 and be
  // logged as too many waypoints instead of none.
  if (!AcceptCount(count < 0 ? 0u : u32(count))) return false;
  waypoints.Clear();
  for (i32 i = 0; i < count; ++i) {
    const cWaypointKeys keys(i);
    waypoints.Append({iniGetFloat(file, section, keys.x, 0.0f), iniGetFloat(file, section, keys.y, 0.0f)});
  }
  wayPointsCount = u32(count);
  waypointIndex = 0;
  return true;
}

bool cPatrolCreature::LoadBinary(cBinaryStream& s) {
  if (!cMovingCreature::LoadBinary(s)) return false;
  u32 count = 0;
  s.ReadF32(biteRadius);
  s.ReadU32(count);
  if (s.ReadFailed() || !AcceptCount(count)) return false;
  // Each waypoint takes 8 bytes, two f32 values, so 1000 of them need 8000. The test comes before
  // Clear, so a record that is too short leaves the held waypoints alone.
  if (u64(count) * 8 > s.Remaining()) {
    logPrintf("[cPatrolCreature] %s: %u waypoints, the record ends before them\n", name.Text(), count);
    return false;
  }
  waypoints.Clear();
  for (u32 i = 0; i < count; ++i) {
    FloatPoint p;
    s.ReadF32(p.x);
    s.ReadF32(p.y);
    waypoints.Append(p);
  }
  wayPointsCount = count;
  waypointIndex = 0;
  return !s.ReadFailed();
}

void cPatrolCreature::SaveBinary(cBinaryStream& s) {
  cMovingCreature::SaveBinary(s);
  s.WriteF32(biteRadius);
  s.WriteU32(u32(waypoints.Count()));
  for (i32 i = 0; i < waypoints.Count(); ++i) {
    s.WriteF32(waypoints[i].x);
    s.WriteF32(waypoints[i].y);
  }
}

void cPatrolCreature::SaveIni(const char* file) {
  cMovingCreature::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetFloat(file, section, "biteRadius", biteRadius);
  iniSetInt(file, section, "wayPointsCount", waypoints.Count());
  for (i32 i = 0; i < waypoints.Count(); ++i) {
    const cWaypointKeys keys(i);
    iniSetFloat(file, section, keys.x, waypoints[i].x);
    iniSetFloat(file, section, keys.y, waypoints[i].y);
  }
}

void cPatrolCreature::PickTarget(FloatPoint& out) {
  const i32 count = waypoints.Count();
  if (count == 0) {
    out = {};
    return;
  }
  if (count == 1) {
    out = waypoints[0];
    return;
  }
  // A draw moves the index one step, and a step off either end is reflected inwards: with 4
  // waypoints, -1 becomes 1 and 4 becomes 2. With 2 waypoints the creature simply alternates. An
  // index left too high by a deletion in the editor is pulled back to count - 2. The reflection
  // needs at least 2 waypoints, hence the early returns above.
  waypointIndex += RandomLcgNext() < 16384 ? 1 : -1;
  if (waypointIndex < 0) waypointIndex = 1;
  if (waypointIndex >= count) waypointIndex = count - 2;
  out = waypoints[waypointIndex];
}

bool cPatrolCreature::CanBite(const cObject* object) {
  if (object == nullptr || object->Has(ObjectFlags::Hidden)) return false;
  if (GetCarriedResource(object->id).resource != ResourceNone) return false;
  // An object that is not a cPerson skips this test and is judged by its distance alone.
  if (const auto* person = dynamic_cast<const cPerson*>(object)) {
    if (person->state == WorkerIll || person->fadedOut != 0) return false;
  }
  const Point a = RoundedPosition();
  const Point b = object->RoundedPosition();
  const f64 dx = f64(b.x) - a.x;
  const f64 dy = f64(b.y) - a.y;
  // The distance loses its fraction before the comparison: offsets of 20 and 6 give 20.88, which
  // counts as 20 and is within a radius of 20.
  return f64(std::trunc(std::sqrt(dx * dx + dy * dy))) <= f64(biteRadius);
}

void cPatrolCreature::Bite(cPerson* worker) {
  if (worker == nullptr) return;
  worker->BecomeIll();
  biting = true;
  // The place is copied because the pose is chosen later, in UpdateAnimation, without the worker
  // at hand.
  const Point at = worker->RoundedPosition();
  bitePoint = {f32(at.x), f32(at.y)};
}

void cPatrolCreature::BiteFirstInReach() {
  if (gOperationWorkers == nullptr || gLevelMap == nullptr) return;
  const i32 n = gOperationWorkers->GetWorkerCount();
  for (i32 i = 0; i < n; ++i) {
    auto* worker = dynamic_cast<cPerson*>(gLevelMap->FindObject(gOperationWorkers->GetWorkerId(i)));
    // The cast gives null both for an id that finds no object and for an object that is not a
    // cPerson. The crew's order decides who is bitten, not the distance, and one search bites at
    // most one worker.
    if (worker == nullptr || !CanBite(worker)) continue;
    Bite(worker);
    return;
  }
}

bool cPatrolCreature::Update(i32 dt) {
  if (!biting) BiteFirstInReach();
  return cObject::Update(dt);
}

void cPatrolCreature::UpdateAnimation(i32 dt) {
  if (!biting) {
    cMovingCreature::UpdateAnimation(dt);
    return;
  }
  // Lowering the flag lets Update search again. The pose is the walking slot towards the victim
  // plus 5, so slot 2 becomes 7, and the creature stands still. The inherited animation update is
  // skipped for this call.
  biting = false;
  RestartTimer(activityTimer, actionPeriodMin);
  SetCurrentAnimation(SelectMoveAnimation(bitePoint) + kBiteSlotShift);
  velocity = {};
}

void cPatrolCreature::SetEditorPoint(Point point, i32 code) {
  cObject::SetEditorPoint(point, code);
  const FloatPoint p{f32(point.x), f32(point.y)};
  if (code == kEditorAppend) {
    waypoints.Append(p);
  } else if (code == kEditorDelete) {
    for (i32 i = 0; i < waypoints.Count(); ++i) {
      const f32 dx = waypoints[i].x - p.x;
      const f32 dy = waypoints[i].y - p.y;
      // The first waypoint in list order within 10 units goes, even if a later one is nearer. The
      // loop must stop after the removal, since the indexes behind it have shifted.
      if (std::sqrt(dx * dx + dy * dy) > kEditorReach) continue;
      waypoints.RemoveAt(i);
      break;
    }
  }
  wayPointsCount = u32(waypoints.Count());
}

void cPatrolCreature::DrawDebug(const cMapDrawContext* context) {
  cMovingCreature::DrawDebug(context);
  if (context == nullptr || context->target == nullptr || (debugBits & ObjectDebugBits::ShowBound) == 0) return;
  for (i32 i = 0; i < waypoints.Count(); ++i) {
    const Point p = GetRoundedPosition(waypoints[i]);
    grFillRect(p.x - 5, p.y - 5, p.x + 5, p.y + 5, kWaypointColour);
  }
}

}  // namespace Map
