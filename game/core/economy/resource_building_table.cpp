/*
 * Answers which resource a building kind produces, from a trie shared by the whole program, and
 * looks up translated building names. Fill loads the fixed pairs through Insert, which creates the
 * trie when needed; before that, lookups find nothing.
 */
#include "game/core/economy/resource_building_table.h"

#include "engine/sys/ini.h"
#include "game/core/util/fixed_string.h"
#include "game/core/economy/resource_names.h"

namespace {

struct Produce {
  const char* kind;
  i32 resource;
};

// Two kinds may share a resource, as cowFarm and goatFarm do. A kind left out, such as "barn", is
// reported as ResourceNone.
constexpr Produce kProduce[] = {
    {"sawMill", ResourceWood},       {"waterTower", ResourceWater}, {"beeGarden", ResourceHoney},
    {"cottonFarm", ResourceCotton},  {"grainFarm", ResourceGrain},  {"cowFarm", ResourceCowMilk},
    {"goatFarm", ResourceCowMilk},   {"sheepFarm", ResourceFur},    {"quarry", ResourceStone},
    {"weavery", ResourceClothes},
};

// Freed by Destroy, at the latest by the exit tear-down.
cNameTrie* g_table = nullptr;

}  // namespace

void cResourceBuildingTable::Insert(const char* name, i32 resource) {
  if (name == nullptr || name[0] == '\0') return;
  if (g_table == nullptr) g_table = new cNameTrie;
  g_table->Set(name, u32(resource));
}

const cNameTrieNode* cResourceBuildingTable::Find(const char* name) {
  if (g_table == nullptr) return nullptr;
  return g_table->Find(name);
}

i32 cResourceBuildingTable::ProducedResource(const char* name) {
  const cNameTrieNode* node = Find(name);
  // The terminal test rejects prefixes such as "saw". The range test is needed because Insert
  // stores any number: -1 would come back as a huge u32.
  if (node == nullptr || node->terminal == 0 || node->value >= u32(kResourceCount)) return ResourceNone;
  return i32(node->value);
}

void cResourceBuildingTable::Fill() {
  for (const Produce& p : kProduce) Insert(p.kind, p.resource);
}

void cResourceBuildingTable::Destroy() {
  delete g_table;
  // Null makes the next Insert build a new trie and lets Destroy be called again.
  g_table = nullptr;
}

const wchar16* GetBuildingDisplayName(const char* name) {
  cFixedString<100> key;
  // "barn" looks up "#BUILDING_barn"; a null name leaves just the prefix as the key.
  key.AppendFormat("#BUILDING_%s", name != nullptr ? name : "");
  return iniGetKeyW("data/translation.ini", key.Text());
}
