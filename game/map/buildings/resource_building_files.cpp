// A resource building's map records, its waiting worker's animation states, its set-up after
// loading, and what it draws beyond the building: the waiting worker and the product's place.
#include <string>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/economy/workers_skin.h"
#include "game/core/util/binary_stream.h"
#include "game/map/buildings/resource_building.h"

namespace Map {

namespace {

// A period read from a map: a negative one (or one beyond i32 in map.bin) reads as 0.
i32 StoredPeriod(i64 value, const char* owner, const char* key) {
  // The i64 parameter lets an unsigned value from map.bin arrive unwrapped: 0xFFFFFFFF comes in as
  // 4294967295 and fails the upper bound instead of passing as -1. Zero is accepted without a log
  // line.
  if (value >= 0 && value <= 0x7FFFFFFF) return i32(value);
  logPrintf("[cResourceBuilding] %s: %s %lld read as 0\n", owner, key, static_cast<long long>(value));
  return 0;
}

}  // namespace

// The building's part is read first, and its failure ends the load before any field here is
// touched. The name used in the log lines is read after it for the same reason.
bool cResourceBuilding::LoadIni(const char* file, const char* section) {
  if (!cBuilding::LoadIni(file, section)) return false;
  cResourceAmount product;
  product.ReadIni(file, section);
  resource = product.resource;
  amount = product.amount;
  cUpgradeAmounts levels;
  levels.ReadIni(file, section);
  for (i32 i = 0; i < 4; ++i) levelAmounts[i] = levels.amounts[i];
  productionTimer.period = StoredPeriod(iniGetInt(file, section, "resourcePeriod", 0), name.Text(), "resourcePeriod");
  supplyTimer.period = StoredPeriod(iniGetInt(file, section, "resourcePeriod2", 0), name.Text(), "resourcePeriod2");
  resourceDeltaX = iniGetInt(file, section, "resourceDeltaX", 0);
  resourceDeltaY = iniGetInt(file, section, "resourceDeltaY", 0);
  return true;
}

bool cResourceBuilding::LoadBinary(cBinaryStream& s) {
  if (!cBuilding::LoadBinary(s)) return false;
  u32 stored = ResourceNone;
  // The block has no keys, so the reads must keep the order and widths of SaveBinary: resource,
  // amount, four level amounts, production period, supply period, then the two deltas. A change in
  // one needs the same change in the other.
  s.ReadU32(stored);
  s.ReadI32(amount);
  s.ReadI32s(levelAmounts, 4);
  u32 production = 0;
  u32 supply = 0;
  s.ReadU32(production);
  s.ReadU32(supply);
  s.ReadI32(resourceDeltaX);
  s.ReadI32(resourceDeltaY);
  // The resource and both periods are still in locals here, so a short stream leaves those members
  // as they were.
  if (s.ReadFailed()) return false;
  // ResourceNone is the highest value let through. The comparison is unsigned, so a negative
  // resource written by SaveBinary comes back as a huge number and also ends as none.
  if (stored > u32(ResourceNone)) {
    logPrintf("[cResourceBuilding] %s: resource %u read as none\n", name.Text(), stored);
    stored = ResourceNone;
  }
  resource = i32(stored);
  productionTimer.period = StoredPeriod(production, name.Text(), "resourcePeriod");
  supplyTimer.period = StoredPeriod(supply, name.Text(), "resourcePeriod2");
  return true;
}

void cResourceBuilding::SaveBinary(cBinaryStream& s) {
  cBuilding::SaveBinary(s);
  s.WriteU32(u32(resource));
  s.WriteI32(amount);
  s.WriteI32s(levelAmounts, 4);
  s.WriteU32(u32(productionTimer.period));
  s.WriteU32(u32(supplyTimer.period));
  s.WriteI32(resourceDeltaX);
  s.WriteI32(resourceDeltaY);
}

void cResourceBuilding::SaveIni(const char* file) {
  cBuilding::SaveIni(file);
  // The building's name is the section name, so without a name or a file there is nowhere to write
  // this part.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  cResourceAmount{resource, amount}.WriteIni(file, section);
  cUpgradeAmounts levels;
  for (i32 i = 0; i < 4; ++i) levels.amounts[i] = levelAmounts[i];
  levels.WriteIni(file, section);
  iniSetInt(file, section, "resourcePeriod", productionTimer.period);
  iniSetInt(file, section, "resourcePeriod2", supplyTimer.period);
  iniSetInt(file, section, "resourceDeltaX", resourceDeltaX);
  iniSetInt(file, section, "resourceDeltaY", resourceDeltaY);
}

void cResourceBuilding::LoadAnims(bool reload) {
  cBuilding::LoadAnims(reload);
  // Cleared before the script is looked up, so a reload that finds no script leaves no waiting
  // states from the former one.
  if (reload) waitSet.Clear();
  // The script depends on the building's subtype and on the workers' skin at the time of the call,
  // so another skin shows on the waiting worker only after LoadAnims has run again.
  const std::string script =
      iniGetString(kKindsFile, subType.Text(), AnimScriptKey(CurrentWorkersSkin()).Text(), "");
  if (script.empty()) return;
  waitSet.Load(script.c_str(), kWait1);
  waitSet.Load(script.c_str(), kWait2);
}

void cResourceBuilding::PostLoadInit() {
  cBuilding::PostLoadInit();
  workFrameSounds_ = 0;
  ApplyWorkSounds();
  // Without a supply period of its own the building takes the production period: 30000 and 0
  // become 30000 and 30000. A negative supply period ends the same way, since StoredPeriod has
  // already made it 0. A later save writes the filled-in value.
  if (supplyTimer.period == 0) supplyTimer.period = productionTimer.period;
  // Replaces the amount read from the map with the one for the current level, so upgradeLevel must
  // be set by now.
  amount = GetProductionAmount(upgradeLevel);
  PlaceResourcePoint({resourceDeltaX, resourceDeltaY});
}

void cResourceBuilding::Draw(const cMapDrawContext* context) {
  cBuilding::Draw(context);
  // The waiting worker is drawn after the building and so lies over it.
  if (context == nullptr || context->target == nullptr || !WaitingShown()) return;
  const Point at = OffsetRoundedPoint(position, *context);
  waitSet.DrawLayers(at, 0, 255, Has(ObjectFlags::Focused), overlayMode, overlayColour);
}

void cResourceBuilding::DrawDebug(const cMapDrawContext* context) {
  cBuilding::DrawDebug(context);
  if (context == nullptr || context->target == nullptr || (debugBits & ObjectDebugBits::ShowBound) == 0) return;
  const Point p = ProductPoint();
  const i32 x = p.x + context->offsetX;
  const i32 y = p.y + context->offsetY;
  // With a half size of 4, a product's place at 100,50 and an offset of 10,0 give a mark from
  // 106,46 to 114,54.
  grDrawRect(x - kDebugMarkHalf, y - kDebugMarkHalf, x + kDebugMarkHalf, y + kDebugMarkHalf, kDebugMarkColour);
}

}  // namespace Map
