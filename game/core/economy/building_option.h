#pragma once
// One building a building place offers, and the list of them.
#include "engine/sys/types.h"
#include "game/core/util/fixed_string.h"
#include "game/core/economy/operation_params.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/util/small_vector.h"

class cBinaryStream;

constexpr i32 kDefaultOptionTime = 5000;
// The longest building kind an option holds; a longer one is refused with a logged error.
constexpr size_t kOptionIdMax = 99;

struct cBuildingOption {
  cBuildingOption();

  cFixedString<100> id;
  cOperationParams params;
  i32 sortIndex = 0;
  i32 upgradeLevel = 0;
  i32 upgradeLevelMax = 0;
  cUpgradeAmounts upgradeAmounts;
  u8 enabled = 1;
  u8 limitReached = 0;
  u8 affordable = 1;
  u8 isPreferable = 0;
  u8 isUpgradeAfterSchool = 0;
  u8 canBeBroken = 0;
  i32 brokePeriodMin = 0;
  i32 brokePeriodMax = 0;
  i32 placeResourcePeriod1 = 0;
  i32 placeResourcePeriod2 = 0;

  void ReadIni(const char* file, const char* section);
  void WriteIni(const char* file, const char* section) const;
  bool ReadBinary(cBinaryStream& stream);
  void WriteBinary(cBinaryStream& stream) const;
  void Assign(const cBuildingOption& other);
};

// 20 inline records (19 used); the 20th added moves the list to the heap (40, then doubling).
class cBuildingOptionList {
public:
  void Add(const cBuildingOption& option) { options_.Append(option); }
  // Count = 0; a heap list stays on the heap.
  void Clear() { options_.Clear(); }
  i32 Count() const { return options_.Count(); }
  // Option i, or a default option for a bad index.
  cBuildingOption& At(i32 i) { return options_.At(i); }
  const cBuildingOption& At(i32 i) const { return options_.At(i); }
  bool OnHeap() const { return options_.OnHeap(); }
  i32 HeapCapacity() const { return options_.HeapCapacity(); }

private:
  cSmallVector<cBuildingOption, 20> options_;
};
