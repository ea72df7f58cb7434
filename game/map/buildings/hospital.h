#pragma once
// The hospital that cures ill workers: a click on an ill worker sends its own healer there, who
// tends it for 1500 ms and brings it in as a patient; a paid click on the hospital then treats
// the patient brought in last, without any worker trip, over the collect operation's time, after
// which that worker celebrates at the hospital and walks home. Outside the normal state it takes
// the building's orders only (repair, warming, fire-fighting); its patients wait.
#include "engine/sys/types.h"
#include "game/core/anim/animation_set.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"
#include "game/map/buildings/building.h"

namespace Map {

class cHospital : public cBuilding {
public:
  static constexpr i32 kTendMs = 1500;
  static constexpr i32 kCelebrateMs = 1500;
  static constexpr const char* kPatientState = "WorkerIll";
  static constexpr const char* kTreatmentState = "Shaman";

  // A click needs no path from the barn.
  cHospital();
  // Gives back the set and the patients before the building's part.
  ~cHospital() override;

  void OnEvent(const cGameEvent& event) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // The healer: hidden and outside the crew.
  void PostLoadInit() override;

  bool NeedsBarnWorker() override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  i32 RequestOperation(bool commit) override;

  void LoadAnims(bool reload) override;

  // The healer goes for the ill worker unless another fetch runs or it is a patient already.
  void FetchPatient(i32 workerId);
  void AdmitPatient();
  void DischargePatient(i32 workerId);

  u8 treating = 0;
  i32 healerId = -1;
  cSmallVector<i32, 6> patients;
  i32 healedId = -1;
  i32 fetchTarget = -1;
  cTimerCounter treatmentTimer{0, 0, kTimerFinished};
  cTimerCounter tendTimer{0, 0, kTimerFinished};
  cAnimationSet hospitalSet;

private:
  // The healer has reached the ill worker: it is hidden and tended.
  void TendPatient();
  // The treatment is over: the last patient is discharged.
  void EndTreatment();
  // The point by the hospital where its workers appear.
  Point Doorstep() const;
};

}  // namespace Map
