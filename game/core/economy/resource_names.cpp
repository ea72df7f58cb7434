/*
 * Translates between resource indexes and their names through a table that exists from
 * CreateResourceNameTable to DestroyResourceNameTable. Without it, names come back empty, searches
 * give ResourceNone and nothing is written, so it has to be created before data is loaded.
 */
#include "game/core/economy/resource_names.h"

#include "engine/sys/ini.h"
#include "game/core/util/fixed_string.h"
#include "game/core/util/translate.h"

namespace {

// The position is the resource index. The names also form ini and translation keys, so changing
// one means changing the data too.
constexpr const char* kNames[kResourceCount] = {
    "Worker", "Water", "Wood", "Stone", "Grain", "Cotton",
    "CowMilk", "Honey", "MagicCrystals", "Herbs", "Clothes", "Fur",
};

struct ResourceNameTable {
  cFixedString<52> names[kResourceCount];
};

// Freed by DestroyResourceNameTable, at the latest by the exit tear-down.
ResourceNameTable* g_table = nullptr;

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (AsciiLower(*a) != AsciiLower(*b)) return false;
  }
  // True only when both texts ended together: "Wood" against "Woods" compares the end with 's' and
  // fails.
  return *a == *b;
}

}  // namespace

void CreateResourceNameTable() {
  // Creating again replaces the table, so pointers taken from GetResourceName before that must not
  // be used afterwards.
  delete g_table;
  g_table = new ResourceNameTable;
  for (i32 i = 0; i < kResourceCount; ++i) g_table->names[i].Append(kNames[i]);
}

void DestroyResourceNameTable() {
  delete g_table;
  g_table = nullptr;
}

bool HasResourceNameTable() { return g_table != nullptr; }

const char* GetResourceName(i32 i) {
  if (g_table == nullptr || u32(i) >= u32(kResourceCount)) return "";
  return g_table->names[i].Text();
}

i32 FindResourceIndex(const char* name) {
  if (g_table == nullptr || name == nullptr || name[0] == '\0') return ResourceNone;
  for (i32 i = 0; i < kResourceCount; ++i) {
    if (SameIgnoringCase(name, g_table->names[i].Text())) return i;
  }
  return ResourceNone;
}

void IniWriteResourceName(i32 i, const char* file, const char* section, const char* key) {
  if (g_table == nullptr) return;
  iniSetString(file, section, key, GetResourceName(i));
}

const wchar16* GetBonusDisplayName(i32 i) {
  cFixedString<100> key;
  // Index 2 gives "#BONUS_NAME_Wood"; a bad index or no table leaves the bare prefix.
  key.AppendFormat("#BONUS_NAME_%s", GetResourceName(i));
  return Translate(key.Text());
}
