#pragma once
// The six worker operations with the time and the cost of each, as objects read them from data.
#include "engine/sys/types.h"
#include "game/core/economy/resource_vector.h"

class cBinaryStream;

enum OperationType : i32 {
  OperationNone = 0,
  OperationCollect = 1,
  OperationRepair = 2,
  OperationPutOutFire = 3,
  OperationUpgrade = 4,
  OperationBuild = 5,
  OperationWarm = 6,
};

constexpr i32 kOperationTypeCount = 7;

// The time key of type t ("Person_Uprade_Time" is spelled so in the data); "" for a bad type.
const char* OperationTimeKey(i32 t);

// Rows: OperationType, columns: ResourceId. Row 0 and column 0 never come from files.
class cOperationCosts {
public:
  void Assign(const cOperationCosts& other);
  // Row t, or a zero row for a bad type.
  cResourceVector Row(i32 t) const;
  // The writable cell; a scratch dummy for bad indexes.
  i32& At(i32 t, i32 r);
  i32 At(i32 t, i32 r) const;
  static const cResourceVector& GetDummyRow();

private:
  i32 values_[kOperationTypeCount][kResourceCount] = {};
};

struct cOperationParams {
  i32 times[kOperationTypeCount] = {};
  cOperationCosts costs;

  // Times from the time keys (default 0); costs from the time key, "_" and the resource name,
  // for the types 1-6 and the resources 1-11, only while the resource name table exists.
  void ReadIni(const char* file, const char* section);
  void WriteIni(const char* file, const char* section) const;
  // 292 bytes: seven times, then the 6 x 11 costs (type outer, resource inner).
  bool ReadBinary(cBinaryStream& stream);
  void WriteBinary(cBinaryStream& stream) const;
};
