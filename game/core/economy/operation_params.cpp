/*
 * Holds the time of each worker operation and its cost per resource, and moves them between
 * memory, ini files and binary streams. The ini and binary methods take all the times but start
 * the costs at row 1 and column 1, so the cells of row 0 and column 0 keep their values. Writers
 * and readers loop in the same order, which the binary form depends on because it stores no keys.
 */
#include "game/core/economy/operation_params.h"

#include "engine/sys/ini.h"
#include "game/core/util/bad_index.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/fixed_string.h"

namespace {
constexpr const char* kTimeKeys[kOperationTypeCount] = {
    "none",
    "Person_Get_Resource_Time",
    "Person_Repair_Time",
    "Person_PutOutFire_Time",
    "Person_Uprade_Time",
    "Person_Build_Time",
    "Person_Warm_Time",
};

// The unsigned casts let one comparison reject negative indexes too, as -1 becomes the largest
// u32.
bool ValidCell(i32 t, i32 r) { return u32(t) < u32(kOperationTypeCount) && u32(r) < u32(kResourceCount); }

// Type 1 with resource 2 gives "Person_Get_Resource_Time_Wood". The type must be valid, as it
// indexes the key table unchecked.
cFixedString<100> CostKey(i32 t, i32 r) {
  cFixedString<100> key;
  key.AppendFormat("%s_%s", kTimeKeys[t], GetResourceName(r));
  return key;
}
}  // namespace

const char* OperationTimeKey(i32 t) { return u32(t) < u32(kOperationTypeCount) ? kTimeKeys[t] : ""; }

void cOperationCosts::Assign(const cOperationCosts& other) {
  if (&other == this) return;
  for (i32 t = 0; t < kOperationTypeCount; ++t) {
    for (i32 r = 0; r < kResourceCount; ++r) values_[t][r] = other.values_[t][r];
  }
}

// The row is a copy, so changing it does not change the costs.
cResourceVector cOperationCosts::Row(i32 t) const {
  if (u32(t) >= u32(kOperationTypeCount)) return GetDummyRow();
  cResourceVector row;
  for (i32 r = 0; r < kResourceCount; ++r) row.amounts[r] = values_[t][r];
  return row;
}

i32& cOperationCosts::At(i32 t, i32 r) {
  if (!ValidCell(t, r)) return BadIndexElement<i32>();
  return values_[t][r];
}

i32 cOperationCosts::At(i32 t, i32 r) const { return ValidCell(t, r) ? values_[t][r] : 0; }

const cResourceVector& cOperationCosts::GetDummyRow() {
  static const cResourceVector zero;
  return zero;
}

void cOperationParams::ReadIni(const char* file, const char* section) {
  for (i32 t = 0; t < kOperationTypeCount; ++t) times[t] = iniGetInt(file, section, kTimeKeys[t], 0);
  // Cost keys end in a resource name, so without the name table they cannot be built. The times
  // are read by then, and the costs stay as they were.
  if (!HasResourceNameTable()) return;
  for (i32 t = 1; t < kOperationTypeCount; ++t) {
    for (i32 r = 1; r < kResourceCount; ++r) costs.At(t, r) = iniGetInt(file, section, CostKey(t, r).Text(), 0);
  }
}

void cOperationParams::WriteIni(const char* file, const char* section) const {
  for (i32 t = 0; t < kOperationTypeCount; ++t) iniSetInt(file, section, kTimeKeys[t], times[t]);
  if (!HasResourceNameTable()) return;
  for (i32 t = 1; t < kOperationTypeCount; ++t) {
    for (i32 r = 1; r < kResourceCount; ++r) iniSetInt(file, section, CostKey(t, r).Text(), costs.At(t, r));
  }
}

bool cOperationParams::ReadBinary(cBinaryStream& stream) {
  bool ok = stream.ReadI32s(times, kOperationTypeCount);
  for (i32 t = 1; t < kOperationTypeCount; ++t) {
    // The read stands left of &&, so a failure does not skip the cells after it; ok only gathers
    // the results.
    for (i32 r = 1; r < kResourceCount; ++r) ok = stream.ReadI32(costs.At(t, r)) && ok;
  }
  return ok;
}

void cOperationParams::WriteBinary(cBinaryStream& stream) const {
  stream.WriteI32s(times, kOperationTypeCount);
  for (i32 t = 1; t < kOperationTypeCount; ++t) {
    for (i32 r = 1; r < kResourceCount; ++r) stream.WriteI32(costs.At(t, r));
  }
}
