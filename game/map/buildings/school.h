#pragma once
// The school that trains the staged factory's pupil: inactive until its shaman has left
// (EventShamanLeft with the shaman's name key), then up to four paid steps, each a collect trip
// followed by a study of workPeriod; the pupil fails after every step but the last, and the next
// step comes after a random pause. Once it has succeeded the school sends its pupil to the
// factory as soon as a path leads there.
#include "engine/sys/types.h"
#include "game/core/anim/animation_set.h"
#include "game/core/util/timer_counter.h"
#include "game/map/buildings/building.h"

namespace Map {

enum SchoolState : i32 {
  SchoolWaiting = 0,
  SchoolAwaitingPayment = 1,
  SchoolStudying = 2,
  SchoolGraduating = 3,
  SchoolSendingPupil = 4,
  SchoolDone = 5,
};

struct cSchoolStep {
  i32 resource = ResourceNone;
  i32 amount = 0;
};

class cSchool : public cBuilding {
public:
  static constexpr i32 kSteps = 4;
  static constexpr i32 kSoundStudy = 1;
  static constexpr i32 kIdleMinMs = 2000;
  static constexpr i32 kIdleSpanMs = 8000;
  static constexpr const char* kIdle2 = "Idle2";
  static constexpr const char* kSuccess = "WorkerSuccess";
  static constexpr const char* kFailure = "WorkerFailure";

  // Not broken by strikes unless its section says so.
  cSchool();
  // Gives back the two sets before the building's part.
  ~cSchool() override;

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  i32 GetOperationStatus() override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // The pupil (hidden, outside the crew), the first idle pause; inactive.
  void PostLoadInit() override;
  void OnUnfocus(Point point) override;

  bool NeedsBarnWorker() override;
  bool IsHintGetShown() override { return !(schoolState == SchoolAwaitingPayment && requested == 0); }
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  void LoadAnims(bool reload) override;

  // The school opens the current step for payment.
  void BeginStep();
  // The study of a step is over: a failure and a pause, or the graduation.
  void FinishStep();
  void Graduate();
  // The pupil walks to the factory; the school is done once it walks.
  void SendPupil();
  bool HasPathToFactory() const;

  i32 WorkPeriod() const { return workTimer.period; }

  cTimerCounter pauseTimer{0, 0, kTimerFinished};
  i32 periodMin = 0;
  i32 periodMax = 0;
  cSchoolStep steps[kSteps];
  i32 stepIndex = 0;
  i32 schoolState = SchoolWaiting;
  i32 pupilId = -1;
  cTimerCounter workTimer{0, 0, kTimerFinished};
  Text shaman;
  cTimerCounter idleTimer{0, 0, kTimerFinished};
  cAnimationSet idle2Set;
  cAnimationSet pupilSet;

private:
  void RestartIdleTimer();
  // The shaman's name, kept whole up to 127 bytes; a longer one is logged and read as empty.
  void AssignShaman(const char* text);
};

}  // namespace Map
