#pragma once
// The twelve resources, their names (the keys of every resource list in the data files) and the
// name table the start-up creates.
#include "engine/sys/types.h"

enum ResourceId : i32 {
  ResourceWorker = 0,
  ResourceWater = 1,
  ResourceWood = 2,
  ResourceStone = 3,
  ResourceGrain = 4,
  ResourceCotton = 5,
  ResourceCowMilk = 6,
  ResourceHoney = 7,
  ResourceMagicCrystals = 8,
  ResourceHerbs = 9,
  ResourceClothes = 10,
  ResourceFur = 11,
  ResourceNone = 12,
};

constexpr i32 kResourceCount = 12;

// The name table: created by the start-up stage of the global tables, kept to the end.
void CreateResourceNameTable();
void DestroyResourceNameTable();
bool HasResourceNameTable();

// The name of resource i; "" for a bad index or without the table.
const char* GetResourceName(i32 i);
// The first resource whose name matches ignoring ASCII case; 12 for null, empty or unknown.
i32 FindResourceIndex(const char* name);
// Writes the name of resource i as the key's value ("" for 12 and above); nothing without the table.
void IniWriteResourceName(i32 i, const char* file, const char* section, const char* key);
// The translated text of "#BONUS_NAME_" + the resource name.
const wchar16* GetBonusDisplayName(i32 i);
