#pragma once
// A shop on the map that exchanges resources: the player pays its collect cost, a worker from the
// barn walks there, talks with the trader and carries the goods home, where they join the stock.
// Between exchanges the shop plays its two short animations at random.
#include "engine/sys/types.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cMoneyChanger : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/bonus/icons.ini";
  static constexpr i32 kSlotIdle = 0;
  static constexpr i32 kSlotShort1 = 1;
  static constexpr i32 kSlotShort2 = 2;
  static constexpr i32 kIdleLengths = 6;

  // The shop's block, then the resource and its amount (an amount below 0 reads 0, logged).
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // The idle alternation, then the subject object's animation step.
  void UpdateAnimation(i32 dt) override;
  // Only the idle timer starts: 0 to 5 lengths of the idle picture.
  void PostLoadInit() override;
  void SaveChildScript(cBinaryStream& stream) override;
  bool NeedsBarnWorker() override { return true; }
  bool UsesExchangeHint() override { return true; }
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  // The worker takes the goods; EventShopBuilt at the shop.
  bool OnWorkerArrived(i32 workerId) override;
  i32 RequestOperation(bool commit) override;

  // Whether one exchange gives the resource.
  bool Offers(i32 wanted) const { return resource != ResourceNone && resource == wanted; }

  cTimerCounter idleTimer{0, 0, kTimerFinished};
  i32 resource = ResourceNone;
  i32 amount = 0;

private:
  // A resource outside 0..12 reads as none; an amount below 0 as 0; both logged.
  void SetGoods(i32 stored, i32 value, const char* file);
  void RestartIdle();
};

}  // namespace Map
