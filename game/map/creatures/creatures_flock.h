#pragma once
// The invisible leader of a herd: at load it makes its creatures around itself and walks the herd
// to a target point, where they settle and graze. When two vegetable fields are done the herd
// splits and runs off towards two flee points, half towards each, and settles there.
#include "engine/sys/types.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"
#include "game/map/paths/path_follower.h"

namespace Map {

class cMovingCreature;

enum FlockState : i32 {
  FlockCreated = 0,
  FlockWalking = 1,
  FlockAtTarget = 2,
  FlockLeaving = 3,
  FlockAtFleePoints = 4,
  FlockSettled = 5,
};

class cCreaturesFlock : public cObject {
public:
  static constexpr const char* kCreaturesFile = "data/creatures/creatures.ini";
  static constexpr const char* kDefaultCreature = "MovingRabbit";
  static constexpr i32 kMaxCreatures = 100;
  static constexpr i32 kSettleMs = 5000;
  static constexpr f32 kLeaderSpeed = 0.05f;
  static constexpr i32 kRunActivity = 50;
  static constexpr f32 kRunSpeed = 50.0f;
  static constexpr f32 kSettledSpeed = 30.0f;
  static constexpr i32 kFieldsToLeave = 2;
  static constexpr i32 kEditorTarget = 32;
  static constexpr i32 kEditorFlee1 = 49;
  static constexpr i32 kEditorFlee2 = 50;

  cCreaturesFlock();

  // Two completed vegetable fields while at the target send the herd off.
  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  bool Update(i32 dt) override;
  // Makes the herd, places it and starts the walk to the target.
  void PostLoadInit() override;
  void SetHighlight(bool on) override;
  void SetEditorPoint(Point point, i32 code) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void DrawDebug(const cMapDrawContext* context) override;

  void Start();
  void Leave();
  // Creature i of the herd on the level map, null when gone or not a moving creature.
  cMovingCreature* Creature(i32 i) const;

  i32 targetX = 0;
  i32 targetY = 0;
  i32 flee1X = 0;
  i32 flee1Y = 0;
  i32 flee2X = 0;
  i32 flee2Y = 0;
  i32 areaX = 0;
  i32 areaY = 0;
  i32 creatures = 0;
  i32 activityFactor = 2;
  Text creatureType;
  FlockState state = FlockCreated;
  cTimerCounter settleTimer{0, 0, kTimerFinished};
  cSmallVector<u32, 5> creatureIds;
  cPathFollower leader1;
  cPathFollower leader2;
  i32 fieldsDone = 0;

private:
  void CreateHerd();
  void PlaceHerd();
  void RunAll();
  void SettleAll();
  void SetHomes(const cPathFollower& first, const cPathFollower& second, i32 split);
  // creatures held within 0..kMaxCreatures (logged).
  void ClampCreatureCount();
};

// Starts the follower on the two points at the speed.
void StartStraightWalk(cPathFollower& follower, Point from, Point to, f32 speed);

}  // namespace Map
