/*
 * Moves a herd by walking one or two unseen leaders along straight lines and setting the
 * creatures' home points to them on each step, so the animals wander around a moving centre.
 * PostLoadInit makes and places the creatures and starts the walk; Update then steps through the
 * states, and OnEvent breaks the stay at the target by calling Leave. Creatures are kept as ids
 * and looked up on the level map at each use, so one that has gone is skipped.
 */
#include "game/map/creatures/creatures_flock.h"

#include "engine/gr/grprim.h"
#include "engine/sys/log.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"
#include "game/map/creatures/moving_creature.h"
#include "game/map/creatures/simple_creature.h"

namespace Map {

namespace {

constexpr u32 kAreaColour = 0xFF0000FF;
constexpr u32 kCreatureColour = 0xC800FF00;
constexpr u32 kTargetColour = 0xC8FFFF00;
constexpr u32 kFleeColour = 0xC8FF8000;

void FillSquare(Point at, u32 colour) { grFillRect(at.x - 5, at.y - 5, at.x + 5, at.y + 5, colour); }

}  // namespace

void StartStraightWalk(cPathFollower& follower, Point from, Point to, f32 speed) {
  Path points;
  points.Append(from);
  points.Append(to);
  follower.StartWalk(points, speed);
}

cCreaturesFlock::cCreaturesFlock() = default;

cMovingCreature* cCreaturesFlock::Creature(i32 i) const {
  if (gLevelMap == nullptr || i < 0 || i >= creatureIds.Count()) return nullptr;
  return dynamic_cast<cMovingCreature*>(gLevelMap->FindObject(i32(creatureIds[i])));
}

void cCreaturesFlock::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  // Stages finished before the herd has reached its target are not counted, nor are events with
  // value 0. Leave changes the state, so events after the second field stop here too.
  if (state != FlockAtTarget || event.id != EventFieldStageDone || event.value == 0) return;
  fieldsDone += 1;
  if (fieldsDone == kFieldsToLeave) Leave();
}

// Each round adds at most one creature to the map, so the herd can end up smaller than asked for
// when the section makes nothing or the map gives no id.
void cCreaturesFlock::CreateHerd() {
  if (gLevelMap == nullptr || gObjectFactory == nullptr) return;
  const Point at = RoundedPosition();
  bool reported = false;
  for (i32 n = 0; n < creatures; ++n) {
    cObjectList made;
    gObjectFactory->CreateFromIni(kCreaturesFile, creatureType.Text(), made, id, at);
    if (made.Count() == 0) continue;
    const i32 creatureId = gLevelMap->AddObject(made.At(0));
    if (creatureId >= 0) creatureIds.Append(u32(creatureId));
    // The flag keeps this to one log line for the herd, not one for each creature.
    if (made.Count() > 1 && !reported) {
      logPrintf("[cCreaturesFlock] %s: section \"%s\" of %s makes %d objects, only the first kept\n", name.Text(),
                creatureType.Text(), kCreaturesFile, made.Count());
      reported = true;
    }
    // Starts at 1 because object 0 has been handed to the map.
    for (i32 k = 1; k < made.Count(); ++k) DestroyObject(made.At(k));
  }
}

void cCreaturesFlock::PlaceHerd() {
  const Point at = RoundedPosition();
  for (i32 i = 0; i < creatureIds.Count(); ++i) {
    cMovingCreature* creature = Creature(i);
    if (creature == nullptr) continue;
    creature->SetFlag(ObjectFlags::Pickable, false);
    const i64 r1 = RandomLcgNext();
    const i64 r2 = RandomLcgNext();
    // A draw is scaled to the width of the area and shifted by half: with areaX 100, a draw of 0
    // gives -100, 16384 gives 0 and 32767 gives 99. The 64-bit draws keep the product from
    // overflowing.
    creature->SetPosition({at.x + i32(r2 * 2 * areaX / 32768) - areaX, at.y + i32(r1 * 2 * areaY / 32768) - areaY});
    // SetPosition has just moved the home to the creature's own random spot, so the shared centre
    // must be set after it.
    creature->home = {f32(at.x), f32(at.y)};
    creature->arealXS = areaX;
    creature->arealYS = areaY;
  }
}

// The order matters: placing and Start's RunAll both work through the ids that CreateHerd
// collects.
void cCreaturesFlock::PostLoadInit() {
  CreateHerd();
  PlaceHerd();
  ClearObstacle();
  Start();
  cObject::PostLoadInit();
}

// With a factor of 50 only 2 of 50 activity values mean resting, so the animals walk nearly all
// the time. The box is off because its centre moves with the leader and clamping would drag them
// along.
void cCreaturesFlock::RunAll() {
  for (i32 i = 0; i < creatureIds.Count(); ++i) {
    if (cMovingCreature* creature = Creature(i)) {
      creature->activityFactor = kRunActivity;
      creature->speed = kRunSpeed;
      creature->keepInBox = false;
    }
  }
}

// An activity factor of 2 yields only idle and action, so such a herd stays put once its present
// walks end; a higher factor lets it wander. The box holds again from the next move.
void cCreaturesFlock::SettleAll() {
  for (i32 i = 0; i < creatureIds.Count(); ++i) {
    if (cMovingCreature* creature = Creature(i)) {
      creature->activityFactor = activityFactor;
      creature->speed = kSettledSpeed;
      creature->keepInBox = true;
    }
  }
}

void cCreaturesFlock::Start() {
  state = FlockWalking;
  StartStraightWalk(leader1, RoundedPosition(), {targetX, targetY}, kLeaderSpeed);
  RunAll();
}

// Both leaders set out from the flock's own position, which the first walk left at the target and
// which stays there while the herd flees.
void cCreaturesFlock::Leave() {
  ClearObstacle();
  const Point at = RoundedPosition();
  StartStraightWalk(leader1, at, {flee1X, flee1Y}, kLeaderSpeed);
  StartStraightWalk(leader2, at, {flee2X, flee2Y}, kLeaderSpeed);
  RunAll();
  state = FlockLeaving;
}

// Creatures with an index below split follow the first leader, the others the second. With 5
// creatures and a split of 2, that is 0 and 1 against 2 to 4.
void cCreaturesFlock::SetHomes(const cPathFollower& first, const cPathFollower& second, i32 split) {
  const Point a = GetRoundedPosition(first.GetPosition());
  const Point b = GetRoundedPosition(second.GetPosition());
  for (i32 i = 0; i < creatureIds.Count(); ++i) {
    cMovingCreature* creature = Creature(i);
    if (creature == nullptr) continue;
    const Point home = i < split ? a : b;
    creature->home = {f32(home.x), f32(home.y)};
    creature->arealXS = areaX;
    creature->arealYS = areaY;
  }
}

bool cCreaturesFlock::Update(i32 dt) {
  switch (state) {
    case FlockWalking: {
      const bool ended = leader1.Advance(dt);
      position = leader1.GetPosition();
      // The same leader twice with the full count as split gives the whole herd one centre.
      SetHomes(leader1, leader1, creatureIds.Count());
      if (ended && leader1.finished != 0) {
        RestartTimer(settleTimer, kSettleMs);
        state = FlockAtTarget;
      }
      break;
    }
    case FlockAtTarget:
      // The herd keeps running around the target until the 5 seconds are over. The state does not
      // change on settling, since OnEvent counts fields only in this one.
      if (settleTimer.Update(dt)) SettleAll();
      break;
    case FlockLeaving:
      leader1.Advance(dt);
      leader2.Advance(dt);
      SetHomes(leader1, leader2, creatureIds.Count() / 2);
      // Both leaders must have arrived, so the half that gets there first runs on around its flee
      // point until the other is there too.
      if (leader1.finished != 0 && leader2.finished != 0) {
        RestartTimer(settleTimer, kSettleMs);
        state = FlockAtFleePoints;
      }
      break;
    case FlockAtFleePoints:
      if (settleTimer.Update(dt)) {
        SettleAll();
        state = FlockSettled;
      }
      break;
    default:
      break;
  }
  return cObject::Update(dt);
}

void cCreaturesFlock::SetHighlight(bool on) {
  for (i32 i = 0; i < creatureIds.Count(); ++i) {
    // The qualified call goes straight to the base version and passes by an override in the
    // creature's class.
    if (cMovingCreature* creature = Creature(i)) creature->cObject::SetHighlight(on);
  }
}

void cCreaturesFlock::SetEditorPoint(Point point, i32 code) {
  if (code == kEditorTarget) {
    targetX = point.x;
    targetY = point.y;
  } else if (code == kEditorFlee1) {
    flee1X = point.x;
    flee1Y = point.y;
  } else if (code == kEditorFlee2) {
    flee2X = point.x;
    flee2Y = point.y;
  }
  // The base gets each point, including the three codes handled above.
  cObject::SetEditorPoint(point, code);
}

void cCreaturesFlock::DrawDebug(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (!DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Bound)) return;
  const Point at = RoundedPosition();
  grDrawRect(at.x - areaX, at.y - areaY, at.x + areaX, at.y + areaY, kAreaColour);
  for (i32 i = 0; i < creatureIds.Count(); ++i) {
    if (const cMovingCreature* creature = Creature(i)) FillSquare(creature->RoundedPosition(), kCreatureColour);
  }
  FillSquare({targetX, targetY}, kTargetColour);
  FillSquare({flee1X, flee1Y}, kFleeColour);
  FillSquare({flee2X, flee2Y}, kFleeColour);
}

}  // namespace Map
