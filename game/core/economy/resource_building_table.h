#pragma once
// Which resource each building kind produces, filled once at start-up; and building names.
#include "engine/sys/types.h"
#include "game/core/economy/name_trie.h"

class cResourceBuildingTable {
public:
  // Stores resource under name, creating the table on first use; null or empty names are ignored.
  static void Insert(const char* name, i32 resource);
  // The node of the name's last character, or null (no table, null or empty name, no match).
  // Use it only when its terminal flag is set and its value is below 12.
  static const cNameTrieNode* Find(const char* name);
  // The produced resource of a kind; 12 when it produces nothing.
  static i32 ProducedResource(const char* name);
  // Inserts the ten producing kinds in their fixed order.
  static void Fill();
  // Frees every node (the table is created again by the next insertion).
  static void Destroy();
};

// The translated text of "#BUILDING_" + the kind name (data/translation.ini, no section).
const wchar16* GetBuildingDisplayName(const char* name);
