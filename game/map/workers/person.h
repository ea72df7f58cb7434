#pragma once
// A worker on the level map: its states, 21 animation rows in 8 facing directions, the walk
// along a planned path with its speeds and walking animations, the arrival report, the work
// pose, celebrating, standing for a while, falling ill, fading out and in, riding a boat, and
// drawing. Its subject-object side only lets an ill worker be clicked for the hospital.
#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/subject_object.h"
#include "game/map/paths/path_follower.h"
#include "game/map/workers/walking_total.h"

namespace Map {

enum WorkerState : i32 {
  WorkerIdle = 0,
  WorkerCelebrating = 1,
  WorkerWalking = 2,
  WorkerWalkingHome = 3,
  WorkerWorking = 4,
  WorkerIll = 5,
  WorkerStaying = 6,
};

// The animation rows; each is also the key prefix of its row in "data/person/persons.ini".
enum WorkerAction : i32 {
  ActionHidden = 0,
  ActionStay = 1,
  ActionMove = 2,
  ActionMoveWithWater = 3,
  ActionMoveWithBag = 4,
  ActionDig = 5,
  ActionRepair = 6,
  ActionBuild = 7,
  ActionGather = 8,
  ActionAxe = 9,
  ActionPick = 10,
  ActionHappy = 11,
  ActionHappy2 = 12,
  ActionPour = 13,
  ActionTalk = 14,
  ActionBoat = 15,
  ActionIll = 16,
  ActionPutOutFire = 17,
};

// The hospital healer's rows beyond the named ones.
constexpr i32 kHealerFetchRow = 18;
constexpr i32 kHealerTendRow = 19;
constexpr i32 kHealerCarryRow = 20;

constexpr i32 kWorkerRows = 21;
constexpr i32 kWorkerDirections = 8;
constexpr i32 kDirectionDown = 4;

// The key prefix of a row; null for row 0 and rows 18 to 20 (and any bad row).
const char* WorkerRowPrefix(i32 row);

class cPerson : public cSubjectObject {
public:
  static constexpr f32 kWalkSpeed = 0.245f;
  static constexpr f32 kStrollSpeed = 0.18f;
  static constexpr f32 kBoatSpeed = 0.1f;
  static constexpr f32 kStrollPeriodFactor = 1.3611111f;
  static constexpr i32 kBarnStayMs = 2000;
  static constexpr i32 kFadeMs = 250;
  static constexpr i32 kStandsAbovePath = 5;
  static constexpr i32 kIllHintRise = 70;
  static constexpr i32 kIllMarkerDrop = 10;
  static constexpr const char* kPersonsFile = "data/person/persons.ini";
  static constexpr const char* kSoundsFile = "data/person/sounds.ini";
  static constexpr const char* kSoundsSection = "Collect";
  static constexpr const char* kDustAnimation = "Dust";
  static constexpr const char* kIllHint = "#PERSON_HINT_ILL";

  // Hidden, not pickable, inactive and never checked for reach.
  cPerson();
  cPerson(const cPerson&) = delete;
  cPerson& operator=(const cPerson&) = delete;
  ~cPerson() override;

  bool LoadIni(const char* file, const char* section) override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // Rows 1 to 20 but 13 and 15 (the healer's 18 to 20 from its move and repair keys), the dust
  // and its offsets; the base walk period follows.
  bool LoadAnimsIni(const char* file, const char* section) override;
  bool OnFocus(Point point) override;
  const char* GetOperationHint() override;
  i32 RequestOperation(bool confirmed) override;

  // Sets the action row; false (nothing changed) for a row outside 0..20.
  bool SelectAction(i32 row);
  // Sets the facing; false (nothing changed) for a direction outside 0..7.
  bool SelectDirection(i32 d);
  // Walks the path to the target; speed 0 takes the default of the walk.
  void MoveTo(const Path& path, bool homeward, f32 speed, i32 target);
  // Restarts the current (action, direction) animation at the frame; a putOutFire row with a
  // duration above 0 plays once over it.
  void SetAction(i32 startFrame, i32 duration);
  void StartWork(i32 duration);
  void Celebrate(i32 duration);
  void StayFor(i32 duration);
  void StartStayTimer();
  void BecomeIll();
  void SetFadedOut(bool out);
  // Boards or leaves a boat during a walk; true when that changed anything.
  bool SetInBoat(bool in);
  // The current segment's unit direction while walking; (0, 0) otherwise.
  FloatPoint GetWalkDirection() const;
  void LoadActionRow(const char* file, const char* section, i32 row);
  // Level 6 and a level map holding a vegetable field load the "pour" row, level 8 the "boat"
  // row of the section.
  void LoadOperationAnims(i32 level, const char* section);
  void OnArrived();
  void TurnToSegment(bool restart);

  // Row and direction; one shared empty animation for a bad index.
  cAnimation& Anim(i32 row, i32 d);
  cAnimation& CurrentAnim() { return Anim(action, direction); }
  cResourceAmount Cargo() const { return cResourceAmount{carriedResource, carriedAmount}; }
  bool IsWalking() const { return state == WorkerWalking || state == WorkerWalkingHome; }

  WorkerState state = WorkerIdle;
  i32 action = ActionStay;
  i32 savedAction = ActionStay;
  u8 atBarn = 0;
  cTimerCounter barnStayTimer{0, 0, kTimerFinished};
  u8 strolling = 1;
  cTimerCounter celebrationTimer{0, 0, kTimerFinished};
  cTimerCounter stayTimer{0, 0, kTimerFinished};
  cAnimation actions[kWorkerRows][kWorkerDirections];
  i32 direction = kDirectionDown;
  cFloatRamp fade;
  cAnimation dust;
  Point dustOffsets[kWorkerDirections];
  cPathFollower follower;
  f32 walkingSpeed = kWalkSpeed;
  i32 targetId = -1;
  i32 carriedResource = ResourceNone;
  i32 carriedAmount = 0;
  u8 fadedOut = 0;
  u8 inBoat = 0;
  cObjectSoundSet sounds;

private:
  void UpdateFade(i32 dt);
  void UpdateWalk(i32 dt);
  void UpdateDust();
  void PostEvent(i32 eventId) const;
};

}  // namespace Map
