#pragma once
// A worker frozen in the ice: the warm order sends a worker who works beside it, then a warming
// fire is lit there; when the fire has burnt out the frozen worker is freed as a new worker, who
// celebrates and then walks to the barn, and the frozen worker leaves the map.
#include "engine/sys/types.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cFrozenPerson : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/person/icons.ini";
  static constexpr const char* kFireFile = "data/bonus/bonuses.ini";
  static constexpr const char* kFireSection = "Fire";
  static constexpr const char* kStateHint = "#OBJECT_HINT_FROZEN";
  static constexpr i32 kCelebrationMs = 1000;

  // EventFireBurnedOut of its fire frees the worker; EventCelebrationEnded of that worker sends
  // it to the barn and removes the frozen worker.
  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  const char* GetStateHint() override { return kStateHint; }
  // EventWarmingStarted, then the work starts.
  bool OnWorkerArrived(i32 workerId) override;
  // Lights the warming fire beside it (a "Fire" that makes no fire frees the worker at once).
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  // A new worker where it stands, celebrating (EventWorkerWarmed); the frozen worker hidden.
  // When none can be made the frozen worker frees its cells and leaves the map.
  void ReleaseWorker();

  i32 firePeriod = 0;
  bool isAddWorkerToBarn = false;
  i32 workerId = -1;
  i32 fireId = -1;

private:
  // The worker has celebrated: it walks to the barn, the frozen worker goes.
  void SendWorkerToBarn();
};

}  // namespace Map
