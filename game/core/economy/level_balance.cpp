/*
 * Fills a cLevelBalance from one ini file and answers lookups of its building numbers. Read passes
 * each key through a cBalanceReader, which turns the text into an int, notes what it cannot use
 * and remembers whether a key turned up at all. The keys of two sections are resource names, so
 * the resource name table has to exist before Read runs. Building numbers go into a name trie,
 * which BuildingNumber searches later.
 */
#include "game/core/economy/level_balance.h"

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/resource_store.h"

cLevelBalance* gLevelBalance = nullptr;

const char* const kBuildingKinds[kBuildingKindCount] = {
    "sawMill", "waterTower", "quarry", "barn", "beeGarden", "cottonFarm", "grainFarm",
    "cowFarm", "school", "factory", "hospital", "weavery", "goatFarm", "sheepFarm",
};

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kResources = "Resources";

// Blanks, an optional sign and a digit: what the ini engine reads as a number.
bool IsNumber(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  // One sign at most, and the digit must follow it directly: "-5" passes, "- 5" and "--5" do not.
  if (*text == '-' || *text == '+') ++text;
  return *text >= '0' && *text <= '9';
}

// Reads the keys of one balance file, noting what it cannot use.
class cBalanceReader {
public:
  explicit cBalanceReader(const char* file) : file_(file) {}

  // The key's value; 0 when it is missing or no number (noted).
  i32 Int(const char* section, const char* key) {
    // The null default tells a missing key from an empty one: a missing key gives 0 without a
    // note, while an empty text goes on to the number test and is noted there.
    const char* text = iniGetString(file_, section, key, nullptr);
    if (text == nullptr) return 0;
    // Set before the number test, so a file whose only key holds bad text still counts as having
    // keys.
    found_ = true;
    if (!IsNumber(text)) {
      LogFileNoteOnce(file_, section, key, "\"%.40s\" is not a number; 0 is used", text);
      return 0;
    }
    return iniGetInt(file_, section, key, 0);
  }

  // Int within 0..hi; a value outside is noted and taken as the nearer end.
  i32 Ranged(const char* section, const char* key, i32 hi, const char* unit) {
    // With hi = 99, a value of 120 gives 99 and -3 gives 0. Text that is no number has already
    // become 0 in Int, which is within the range, so it gets no second note.
    const i32 value = Int(section, key);
    if (value >= 0 && value <= hi) return value;
    const i32 used = value < 0 ? 0 : hi;
    const char* text = iniGetString(file_, section, key, "");
    LogFileNoteOnce(file_, section, key, "%.40s is outside 0..%d%s; %d is used", text, hi, unit, used);
    return used;
  }

  bool FoundAny() const { return found_; }

private:
  const char* file_;
  bool found_ = false;
};

}  // namespace

void cLevelBalance::Read(const char* file) {
  cBalanceReader r(file);
  fog = r.Int(kMain, "bIsFog") != 0 ? 1 : 0;
  thunderChance4 = r.Int(kMain, "iBuildingBrokenOnThunder4");
  thunderChance5 = r.Int(kMain, "iBuildingBrokenOnThunder5");
  episode = r.Int(kMain, "iEpisode");
  thunderChance3 = r.Int(kMain, "iBuildingBrokenOnThunder3");
  thunderChance1 = r.Int(kMain, "iBuildingBrokenOnThunder1");
  tDarkTime = r.Ranged(kMain, "tDarkTime", kMaxBalanceTime, " ms");
  tLevelTime = r.Ranged(kMain, "tLevelTime", kMaxBalanceTime, " ms");
  workersSkin = r.Ranged(kMain, "iWorkersSkin", kMaxWorkersSkin, "");
  thunderChance2 = r.Int(kMain, "iBuildingBrokenOnThunder2");
  tScoreBonusPeriodMin = r.Ranged(kMain, "tScoreBonusPeriodMin", kMaxBalanceTime, " ms");
  tBonusTime = r.Ranged(kMain, "tBonusTime", kMaxBalanceTime, " ms");
  tScoreBonusPeriodMax = r.Ranged(kMain, "tScoreBonusPeriodMax", kMaxBalanceTime, " ms");
  for (i32 i = 0; i < kResourceCount; ++i) {
    // The Worker entry is a crew size rather than a stock, so it has its own, smaller limit.
    const i32 most = i == ResourceWorker ? kMaxStartingWorkers : cResourceStore::kMaxAmount;
    startingStock.At(i) = r.Ranged(kResources, GetResourceName(i), most, "");
  }
  for (i32 i = 0; i < kResourceCount; ++i) harvest.At(i) = r.Int("ResourceHarvest", GetResourceName(i));
  // The trie holds u32, and BuildingNumber casts back, so a negative number survives the round
  // trip. A missing key stores 0, so reading another file overwrites the number of every kind.
  for (const char* kind : kBuildingKinds) buildings.Set(kind, u32(r.Int("Buildings", kind)));
  // This comes last because FoundAny is only meaningful after all the keys were tried. A missing
  // file also finds no key, so its existence is tested first to choose the right note.
  if (!fileExists(file)) {
    LogFileNoteOnce(file, "", "", "no such file; the level's balance is all 0");
  } else if (!r.FoundAny()) {
    LogFileNoteOnce(file, "", "", "holds none of the balance's keys; the level's balance is all 0");
  }
}

i32 cLevelBalance::BuildingNumber(const char* kind) const {
  // Find also returns a node for a mere prefix: "cow" ends on a node of "cowFarm" whose terminal
  // flag is 0, and the answer is then 0.
  const cNameTrieNode* node = buildings.Find(kind);
  return (node != nullptr && node->terminal != 0) ? i32(node->value) : 0;
}
