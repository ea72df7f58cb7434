#pragma once
// One resource with an amount, and the four amounts of a building's upgrade levels.
#include "engine/sys/types.h"
#include "game/core/economy/resource_names.h"

class cBinaryStream;

struct cResourceAmount {
  i32 resource = ResourceNone;
  i32 amount = 0;

  // Keys "resource" (a name) and "resourceValue"; an empty or missing name leaves (12, 0).
  void ReadIni(const char* file, const char* section);
  void WriteIni(const char* file, const char* section) const;
  bool ReadBinary(cBinaryStream& stream);
  void WriteBinary(cBinaryStream& stream) const;
};

struct cUpgradeAmounts {
  i32 amounts[4] = {};

  // Level 0 is the key "resourceValue", levels 1-3 "resourceValue1" to "resourceValue3".
  void ReadIni(const char* file, const char* section);
  void WriteIni(const char* file, const char* section) const;
  bool ReadBinary(cBinaryStream& stream);
  void WriteBinary(cBinaryStream& stream) const;
};
