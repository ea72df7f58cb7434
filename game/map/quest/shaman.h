#pragma once
// The quest character who stands in the way: a worker talks with him for free and half-way
// through the talk his quest opens; then, by isPayment, he asks for a payment, waits for two
// vegetable fields to be done, or leaves at once. Leaving, he plays his action and fades out over
// 2000 ms: at the start he mends his bridge and reports EventShamanLeft, at the end he uncovers
// his hidden bonus, frees his cells and removes himself.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/map/creatures/obstacle_creature.h"

namespace Map {

enum ShamanState : i32 {
  AwaitingTalk = 0,
  AwaitingPayment = 1,
  AwaitingFields = 2,
  Leaving = 3,
};

class cShaman : public cObstacleCreature {
public:
  static constexpr const char* kPayHint = "#SHAMAN_HINT_PAY";
  static constexpr i32 kFadeMs = 2000;
  static constexpr i32 kFieldsWanted = 2;
  // isPayment: what follows the talk.
  static constexpr i32 kWaitFields = 0;
  static constexpr i32 kAskPayment = 1;
  static constexpr i32 kLeaveAtOnce = 2;
  static constexpr i32 kPaymentFirst = 3;
  // The value a stored isPayment outside 0..3 reads as: he waits for another talk.
  static constexpr i32 kNoFollowUp = -1;
  // The editor's code that links the object at a point.
  static constexpr i32 kEditorLink = 48;

  // In state 2 a field that reached its last stage counts; the second starts the leave.
  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  i32 GetOperationStatus() override;
  bool Update(i32 dt) override;
  // Faded while leaving.
  void Draw(const cMapDrawContext* context) override;
  // isPayment 3 asks for the payment at once; the linked bonus is hidden.
  void PostLoadInit() override;
  void SetEditorPoint(Point point, i32 code) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  const char* GetOperationHint() override;
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;
  // The leave.
  bool OnCollected() override;

  // EventQuestRequested with the quest type.
  void RequestQuest();
  // The end of the fade: the bonus shown, the cells freed, removed.
  void Vanish();
  // The alpha the shaman is drawn with.
  i32 DrawAlpha() const;

  ShamanState shamanState = AwaitingTalk;
  cFloatRamp fade{cTimerCounter{0, 0, kTimerFinished}};
  cTimerCounter questTimer{0, 0, kTimerFinished};
  u32 bridge = 0;
  u32 bonus = 0;
  i32 quest = 0;
  i32 isPayment = kAskPayment;
  i32 fieldsDone = 0;

private:
  // The request of the free talk: no cost, the quest at half its time.
  i32 RequestTalk();
  // The bridge mended and shown, the glow started; nothing without a broken path of that tag.
  void MendBridge();
  // Holds isPayment to 0..3 (else -1) and notes a score, both logged with the file.
  void CheckContent(const char* file);
};

// Repairs the broken path without its event and shows it; false when the object is no broken
// path. The broken paths fill it in (game/map/passages/broken_path_patch.cpp).
bool RepairBrokenPath(cObject& object);

}  // namespace Map
