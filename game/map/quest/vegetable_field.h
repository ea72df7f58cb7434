#pragma once
// A vegetable field that workers water in stageMax paid stages: inactive until the quest dialog
// of quest type 6 is requested, then one collect trip per watering; slot s of its map animations
// shows the field after s waterings. Each watering is announced by EventFieldStageDone; after
// the last one its fog area clears and it stays inactive for good.
#include "engine/sys/types.h"
#include "game/core/anim/object_sound_set.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cVegetableField : public cSubjectObject {
public:
  static constexpr const char* kSoundsFile = "data/obstacles/sounds.ini";
  static constexpr const char* kChildScript = "data/buildings/icons.ini";
  static constexpr const char* kPourHint = "#OBJECT_HINT_POUR";
  static constexpr i32 kFieldQuest = 6;
  static constexpr i32 kSoundPour = 0;

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  bool Update(i32 dt) override;
  // Inactive, its hint hidden.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;

  bool NeedsBarnWorker() override { return true; }
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool CanOperate() override { return stage < stageMax; }
  const char* GetOperationHint() override;
  bool OnWorkerArrived(i32 workerId) override;
  i32 RequestOperation(bool commit) override;

  i32 stage = 0;
  i32 stageMax = 0;
  cObjectSoundSet soundSet;

private:
  // A watering is done: the next picture, the event, and after the last one the fog.
  void FinishStage();
};

}  // namespace Map
