#pragma once
// The staged factory, where the level's vehicle is built: inactive once built until the school's
// pupil arrives, then one paid collect trip per stage, each announced by EventPlantStageStarted
// and EventPlantStageDone; after the last stage it counts the crew arriving to board and sends
// EventAllWorkersBoarded once all of them are there. Slot s + 1 of its map animations is the
// picture drawn over it while s stages are done.
#include "engine/sys/types.h"
#include "game/map/buildings/building.h"

namespace Map {

class cPlant : public cBuilding {
public:
  static constexpr i32 kSoundStage = 1;
  // What the last stage of a balloon or ship factory costs, whatever the balance says.
  static constexpr i32 kLastStageCotton = 15;
  static constexpr const char* kShipWorkState = "WorkerOperation2";
  static constexpr const char* kWorkState = "WorkerOperation";

  // Not broken by strikes unless its section says so.
  cPlant();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  i32 GetOperationStatus() override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // A digit code sets the stages done: "1" is none.
  void SetEditorPoint(Point point, i32 code) override;
  // Only the focus marker goes; the hint stays.
  void OnUnfocus(Point point) override;

  bool NeedsBarnWorker() override { return true; }
  bool IsHintGetShown() override { return requested != 0; }
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  void OnBuilt(bool atLoad) override;

  i32 stage = 0;
  i32 stageMax = 0;
  u8 built = 0;
  u8 allBoarded = 0;
  i32 boardedCount = 0;
  u8 isBaloon = 0;
  u8 isShip = 0;

private:
  // The stage order of the normal state.
  i32 OrderStage();
  // A worker arrived to board after the last stage.
  void Board();
  // A stage count below 1 is logged once: no stage can be ordered.
  void NoteStageMax();
  void Activate(bool active);

  u8 stageMaxLogged_ = 0;
};

}  // namespace Map
