#pragma once
// A broken stretch of path that workers repair: an obstacle while broken, it fades into its
// intact image under the repair, then opens the way and its fog area, reports EventObjectRepaired
// and leaves the map unless it stays drawn. Its walking line lifts (or sinks) walkers on an arc.
#include "engine/sys/types.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cBrokenPathPatch : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/obstacles/icons.ini";
  static constexpr const char* kSoundFile = "data/obstacles/sounds.ini";
  static constexpr const char* kStateHint = "#OBJECT_HINT_BROKEN";
  static constexpr const char* kWorkHint = "#OBJECT_HINT_REPAIR";
  static constexpr i32 kSlotIntact = 0;
  static constexpr i32 kSlotBroken = 1;
  static constexpr i32 kFadeSteps = 7;
  static constexpr i32 kFadeStep = 36;

  cBrokenPathPatch();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  f32 GetSurfaceHeight(Point point) override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;
  bool OnFocus(Point point) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  const char* GetStateHint() override;
  const char* GetOperationHint() override;
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;
  virtual bool IsBroken() { return isBroken != 0; }

  // Shows the broken or the intact image; a repair (changed, not broken) opens the way and the
  // fog area, reports EventObjectRepaired when notify, and makes the patch inoperable.
  void SetBroken(bool broken, bool changed, bool notify);

  u8 isBroken = 0;
  u8 isHidden = 0;
  u8 isDrawAfterRepair = 0;
  f32 angle = 0.0f;
  f32 imageAngle = 0.0f;
  i32 heightMax = 0;
  u8 isConvex = 1;
  cTimerCounter fadeTimer{0, 0, kTimerFinished};
  i32 fadeStep = 0;
  // Held within 0..255 however long the fade runs.
  i32 alpha = 255;
  cObjectSoundSet soundSet;

private:
  void DrawImages(const cMapDrawContext& context);
  void DrawRotatedSlot(i32 slot, FloatPoint at, i32 a, bool highlight);
};

}  // namespace Map
