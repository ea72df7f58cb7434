#pragma once
// A snake that waits until a named bonus is picked up, then crawls in a straight line to its
// target point, uncovering the fog along its way.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/map/core/map_object.h"
#include "game/map/paths/path_follower.h"

namespace Map {

enum SnakeState : i32 {
  SnakeWaiting = 0,
  SnakeWalking = 1,
  SnakeArrived = 2,
};

class cSimpleSnake : public cObject {
public:
  static constexpr f32 kDefaultVelocity = 0.03f;
  static constexpr i32 kFogRadius = 100;
  static constexpr i32 kSlotRest = 0;
  // Crawling slots: 1 + the direction of the walk.
  static constexpr i32 kSlotCrawl = 1;
  static constexpr i32 kEditorTarget = 32;
  static constexpr u32 kTargetColour = 0xC8FFFF00;

  cSimpleSnake();

  // A pick-up of the bonus named by the trigger starts a walk, in any state.
  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Crawls while walking; never asks to be removed.
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void SetEditorPoint(Point point, i32 code) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void DrawDebug(const cMapDrawContext* context) override;

  // From the rounded position to the target, with EventSnakeMoved.
  void StartWalk();
  // The trigger and its key (0 for none); a name over 127 bytes is read as empty (logged).
  void SetTrigger(const char* text);

  i32 targetX = 0;
  i32 targetY = 0;
  f32 vel = kDefaultVelocity;
  SnakeState state = SnakeWaiting;
  cPathFollower path;
  Text trigger;
  u32 triggerKey = 0;
};

}  // namespace Map
