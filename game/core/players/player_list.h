#pragma once
// The list of up to eight players (profgame.ini, section "Players") with the current player and
// that player's profile in memory.
#include "engine/sys/types.h"
#include "game/core/players/player_list_name.h"
#include "game/core/players/profile.h"
#include "game/core/util/small_vector.h"

inline constexpr i32 kPlayerListMax = 8;

class cPlayerList {
 public:
  i32 Count() const;
  // Entry i, or an empty name for a bad index.
  const cPlayerName& GetName(i32 i) const;
  // Index of the entry equal to name (exact); -1 for null, empty or longer than 8 characters.
  i32 Find(const wchar16* name) const;
  // Appends a name of 1 to 8 storable characters while fewer than 8 players exist and no
  // entry equals it ignoring ASCII case (ini sections ignore case). Does not select it. True
  // when the name was added.
  bool Add(const wchar16* name);
  // Whether Add would take the name.
  bool CanAdd(const wchar16* name) const;
  // Index of the entry equal to name ignoring ASCII case; -1 as for Find.
  i32 FindIgnoringCase(const wchar16* name) const;
  // Saves the current profile, makes i current, loads and applies its profile.
  void Select(i32 i);
  void SelectByName(const wchar16* name);
  // Removes entry i with its stored profile section; the current player moves as the list does.
  // A bad index does nothing.
  void Delete(i32 i);
  // Replaces the list by the one in profgame.ini (at most 8 entries; repeated or bad names are
  // skipped) and selects the stored current player. An unreadable profile.ini is first set
  // aside (profSetAsideUnreadable).
  void Load();
  // Writes the list and the current player's profile.
  void Save() const;

  i32 CurrentIndex() const { return m_current; }
  cPlayerProfile& Profile() { return m_profile; }
  const cPlayerProfile& Profile() const { return m_profile; }

 private:
  void LoadCurrent(i32 i);

  cSmallVector<cPlayerName, kPlayerListMax> m_names;
  i32 m_current = -1;
  cPlayerProfile m_profile;
};

// The program's player list (one of the start-up objects).
extern cPlayerList& gPlayerList;

// True for 1 to 8 units that survive the 8-bit ini files: no control characters, nothing above
// 0xFF, no brackets, no leading blank or double quote.
bool IsStorablePlayerName(const wchar16* name);
