/*
 * Reads and writes a resource with its amount, and the four upgrade amounts, as ini keys or as
 * plain i32 values. Ini files name the resource by text, which needs the resource name table,
 * while binary streams hold its index.
 */
#include "game/core/economy/resource_amount.h"

#include "engine/sys/ini.h"
#include "engine/sys/str.h"
#include "game/core/util/binary_stream.h"

namespace {
constexpr const char* kResourceKey = "resource";
constexpr const char* kUpgradeKeys[4] = {"resourceValue", "resourceValue1", "resourceValue2", "resourceValue3"};
}  // namespace

void cResourceAmount::ReadIni(const char* file, const char* section) {
  // Reset first, so that both early returns leave no resource and no amount.
  resource = ResourceNone;
  amount = 0;
  if (!HasResourceNameTable()) return;
  const std::string name = iniGetString(file, section, kResourceKey, "");
  if (name.empty()) return;
  // An unknown name gives ResourceNone, but the amount is still read: "Gold" with 5 ends as (12,
  // 5). Test the resource before using the amount.
  resource = FindResourceIndex(name.c_str());
  amount = iniGetInt(file, section, kUpgradeKeys[0], 0);
}

void cResourceAmount::WriteIni(const char* file, const char* section) const {
  if (!HasResourceNameTable()) return;
  // ResourceNone equals the count and so lands here. The empty name makes ReadIni give no resource
  // again, and the amount key is left untouched.
  if (u32(resource) >= u32(kResourceCount)) {
    iniSetString(file, section, kResourceKey, "");
    return;
  }
  IniWriteResourceName(resource, file, section, kResourceKey);
  iniSetInt(file, section, kUpgradeKeys[0], amount);
}

bool cResourceAmount::ReadBinary(cBinaryStream& stream) {
  const bool ok = stream.ReadI32(resource);
  return stream.ReadI32(amount) && ok;
}

void cResourceAmount::WriteBinary(cBinaryStream& stream) const {
  stream.WriteI32(resource);
  stream.WriteI32(amount);
}

void cUpgradeAmounts::ReadIni(const char* file, const char* section) {
  // Entry 0 shares its key with the amount of cResourceAmount, so in one section both read the
  // same number.
  for (i32 k = 0; k < 4; ++k) amounts[k] = iniGetInt(file, section, kUpgradeKeys[k], 0);
}

void cUpgradeAmounts::WriteIni(const char* file, const char* section) const {
  for (i32 k = 0; k < 4; ++k) iniSetInt(file, section, kUpgradeKeys[k], amounts[k]);
}

bool cUpgradeAmounts::ReadBinary(cBinaryStream& stream) { return stream.ReadI32s(amounts, 4); }

void cUpgradeAmounts::WriteBinary(cBinaryStream& stream) const { stream.WriteI32s(amounts, 4); }
