/*
 * Compares, subtracts and stores resource amounts, as ini keys or as a binary run. At checks its
 * index, while the loops here stay below kResourceCount and use the array directly. The ini form
 * needs the resource name table for its keys; the binary form goes by position, so the order of
 * ResourceId is part of that format.
 */
#include "game/core/economy/resource_vector.h"

#include "engine/sys/ini.h"
#include "game/core/util/bad_index.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/fixed_string.h"

namespace {
cFixedString<100> ResourceKey(const char* prefix, i32 i) {
  cFixedString<100> key;
  key.AppendFormat("%s%s", prefix != nullptr ? prefix : "", GetResourceName(i));
  return key;
}
}  // namespace

i32& cResourceVector::At(i32 i) {
  // The cast turns a negative index into a large one, so one comparison rejects both ends: -1
  // becomes 4294967295.
  if (u32(i) >= u32(kResourceCount)) return BadIndexElement<i32>();
  return amounts[i];
}

i32 cResourceVector::At(i32 i) const { return u32(i) < u32(kResourceCount) ? amounts[i] : 0; }

void cResourceVector::Assign(const cResourceVector& other) {
  if (&other == this) return;
  for (i32 i = 0; i < kResourceCount; ++i) amounts[i] = other.amounts[i];
}

bool cResourceVector::Covers(const cResourceVector& need, const cResourceVector& have) {
  for (i32 i = 0; i < kResourceCount; ++i) {
    if (have.amounts[i] < need.amounts[i]) return false;
  }
  return true;
}

cResourceVector cResourceVector::SubtractClamped(const cResourceVector& a, const cResourceVector& b) {
  cResourceVector out;
  for (i32 i = 0; i < kResourceCount; ++i) {
    // In i64, -2000000000 - 2000000000 stays negative and gives 0; the difference would not fit in
    // 32 bits.
    const i64 d = i64(a.amounts[i]) - b.amounts[i];
    out.amounts[i] = d > 0 ? i32(d) : 0;
  }
  return out;
}

i32 cResourceVector::CountPositive(const cResourceVector& v) {
  i32 n = 0;
  for (i32 amount : v.amounts) n += amount > 0 ? 1 : 0;
  return n;
}

void cResourceVector::ReadIni(const char* file, const char* section, const char* prefix) {
  // Without the table each name is empty and all twelve keys would be the bare prefix, so the
  // amounts become 0 instead.
  if (!HasResourceNameTable()) {
    *this = cResourceVector{};
    return;
  }
  for (i32 i = 0; i < kResourceCount; ++i) amounts[i] = iniGetInt(file, section, ResourceKey(prefix, i).Text(), 0);
}

void cResourceVector::WriteIni(const char* file, const char* section, const char* prefix) const {
  if (!HasResourceNameTable()) return;
  for (i32 i = 0; i < kResourceCount; ++i) iniSetInt(file, section, ResourceKey(prefix, i).Text(), amounts[i]);
}

bool cResourceVector::ReadBinary(cBinaryStream& stream) { return stream.ReadI32s(amounts, kResourceCount); }

void cResourceVector::WriteBinary(cBinaryStream& stream) const { stream.WriteI32s(amounts, kResourceCount); }
