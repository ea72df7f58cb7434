#pragma once
// The map object that workers operate on: one operation record with the times and costs of the
// seven operation types, the click that turns into a paid request, the worker sent when the
// operations queue hands the request back, the work started on arrival, the Yes and No signs,
// the rate-limited refusal sound, the translated display name, the hint and focus-marker
// children shown with the focus, and one attached effect that follows the object.
#include <string>

#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/economy/operation_params.h"
#include "game/core/economy/operation_record.h"
#include "game/core/economy/resource_vector.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace FxManager {
class cSimpleEffect;
}

namespace Map {

// The sign drawn over an object: none, one running, or the last frame of one that has ended.
enum class SignShown : u8 { None, Yes, YesHeld, No, NoHeld };

// What a click or an icon command made of a request.
enum RequestResult : i32 {
  RequestAccepted = 0,
  RequestRefused = 1,
  RequestNothingToDo = 2,
};

// The status the cursor and the hint window show.
enum OperationStatus : i32 {
  StatusFree = 0,
  StatusWaiting = 1,  // no idle worker, or the request waits in the queue
  StatusRefused = 3,  // unreachable or unaffordable
  StatusBusy = 4,
};

class cSubjectObject : public cObject {
public:
  static constexpr i32 kDefaultOperationTime = 5000;
  static constexpr i32 kDefaultPersonVisibleState = 8;
  static constexpr i32 kSignHoldMs = 400;
  static constexpr i32 kRefusalWindowMs = 1500;
  static constexpr i32 kRefusalSoundsPerWindow = 2;
  static constexpr const char* kRefusalSoundFile = "data/obstacles/sounds.ini";
  static constexpr const char* kRefusalSectionIni = "CantDoOperation";
  static constexpr const char* kRefusalSectionBinary = "canDoOperation";
  static constexpr const char* kYesSign = "Object_Sign_Yes";
  static constexpr const char* kNoSign = "Object_Sign_No";
  static constexpr const char* kFocusMarker = "focusMarker";

  // Operable; the two signs taken from the animation registry, both stopped.
  cSubjectObject();
  cSubjectObject(const cSubjectObject&) = delete;
  cSubjectObject& operator=(const cSubjectObject&) = delete;
  // Deletes the attached effect.
  ~cSubjectObject() override;

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  i32 GetOperationStatus() override;
  const wchar16* GetDisplayName() override { return displayName.c_str(); }
  const char* GetName() override { return nameKey.Text(); }
  i32 GetCursor() override { return inactive != 0 ? 0 : cursor; }
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  bool OnClick(bool add) override;
  void DispatchWorker() override;
  void CancelOperation() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  bool OnFocus(Point point) override;
  void OnUnfocus(Point point) override;

  // Only a worker standing idle in the barn may serve the object.
  virtual bool NeedsBarnWorker() { return false; }
  virtual bool IsHintGetShown() { return true; }
  virtual bool UsesExchangeHint() { return false; }
  // The progress line of the hint window; shown false in the base.
  virtual void GetProgress(bool& shown, f32& fraction, bool& variant);
  virtual const char* GetHintChildName() { return "hint"; }
  virtual void SetRequested(bool on) { requested = on ? 1 : 0; }
  // What the operation yields and costs (while requested: what is still missing); whether the
  // stock covers the cost. The base has nothing to pay.
  virtual bool CanPayOperation(cResourceVector& gain, cResourceVector& cost);
  virtual bool CanOperate() { return true; }
  virtual const char* GetStateHint() { return nullptr; }
  virtual const char* GetOperationHint() { return nullptr; }
  // Starts the attached effect at the rounded position plus the effect offset (y upward).
  virtual void UpdateEffectPosition();
  // The operation's first worker is gone: the operation is cancelled with its cost refunded.
  virtual void OnWorkerLost(i32 workerId);
  // The operation's worker has arrived: the work starts; true when it did.
  virtual bool OnWorkerArrived(i32 workerId);
  // The record reports Done; the hint comes back on a focused object.
  virtual bool OnOperationDone();
  // Chooses and starts the operation: RequestAccepted, RequestRefused or RequestNothingToDo.
  virtual i32 RequestOperation(bool add);
  virtual void ShowRefusal();
  // The paid request of the type; false when the stock does not cover its cost.
  virtual bool StartOperation(i32 type);
  virtual bool LacksResources();
  virtual void OnCannotOperate() {}

  // Restarts the Yes (or No) sign.
  void ShowSign(bool yes);
  void StopSigns();
  SignShown CurrentSign() const;
  void DrawSigns(Point at);
  // Sends EventOrderUnaffordable and shows the No sign.
  void NoteUnaffordable();
  // Hides the hint child of a focused object.
  void HideHint();
  void AppendWide(const wchar16* text);
  // The time of an operation type; 0 for a type outside 0..6.
  i32 OperationTime(i32 type) const;
  // The collect operation's cost row becomes the twelve amounts given.
  void SetCollectCost(const cResourceVector& cost);

  cOperationRecord record;
  cOperationParams params;
  i32 personVisibleState = kDefaultPersonVisibleState;
  std::u16string displayName;
  Text nameKey;
  u8 requested = 0;
  u8 inactive = 0;
  u8 checkReachability = 1;
  u8 hideHintWhileWorking = 1;
  cAnimation signYes;
  cAnimation signNo;
  cTimerCounter signHold{0, 0, kTimerFinished};
  u8 lastSignYes = 0;
  i32 refusalCount = 0;
  cObjectSoundSet refusalSound;
  i32 refusalPlays = 0;
  cTimerCounter refusalWindow{0, 0, kTimerFinished};
  FxManager::cSimpleEffect* attachedEffect = nullptr;
  f32 effectOffsetX = 0.0f;
  f32 effectOffsetY = 0.0f;
  i32 cursor = 0;

private:
  // The display name from the name key's translation.
  void ResolveDisplayName();
  void ShowChild(const char* subType, bool shown) const;
  void UpdateSigns(i32 dt);
};

// Whether the level's stock covers the type's cost; false without a level store.
bool CanAffordOperation(const cSubjectObject& object, i32 type);
// The type's cost row (full and not requested) or its shortfall against the stock; the row is
// left as it is without a store. Answers CanAffordOperation.
bool GetOperationCost(const cSubjectObject& object, i32 type, cResourceVector& row, bool full);

}  // namespace Map
