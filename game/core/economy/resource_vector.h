#pragma once
// Twelve signed amounts indexed by ResourceId; a bad index reads 0 and writes a scratch dummy.
#include "engine/sys/types.h"
#include "game/core/economy/resource_names.h"

class cBinaryStream;

struct cResourceVector {
  i32 amounts[kResourceCount] = {};

  i32& At(i32 i);
  i32 At(i32 i) const;
  i32& operator[](i32 i) { return At(i); }
  i32 operator[](i32 i) const { return At(i); }

  void Assign(const cResourceVector& other);
  // have[i] >= need[i] for every i.
  static bool Covers(const cResourceVector& need, const cResourceVector& have);
  // max(0, a[i] - b[i]) for every i.
  static cResourceVector SubtractClamped(const cResourceVector& a, const cResourceVector& b);
  static i32 CountPositive(const cResourceVector& v);

  // Keys: prefix followed by each resource name (default 0).
  void ReadIni(const char* file, const char* section, const char* prefix);
  void WriteIni(const char* file, const char* section, const char* prefix) const;
  // Twelve little-endian 32-bit integers.
  bool ReadBinary(cBinaryStream& stream);
  void WriteBinary(cBinaryStream& stream) const;
};
