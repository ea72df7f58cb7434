#pragma once
// The high-score table: the eight best scores with their players' names, in scores.ini of the
// user folder, or the defaults of data/menu/default_scores.ini when that has no complete table.
#include "engine/sys/types.h"
#include "game/core/util/grow_array.h"
#include "game/core/players/player_list_name.h"

inline constexpr i32 kHighScoreCount = 8;
inline constexpr const char* kDefaultScoresFile = "data/menu/default_scores.ini";

struct cHighScoreEntry {
  cPlayerName name;  // cut to nine characters
  i32 value = 0;
};

class cHighScores {
 public:
  // Entries 0 to 7 of scores.ini; the first section without a name makes it the default table.
  void Load(const char* defaultsFile = kDefaultScoresFile);
  // The eight entries of the defaults file, empty names included.
  void LoadDefaults(const char* defaultsFile = kDefaultScoresFile);
  void Save() const;
  // Enters a named score above 0 before the first entry it equals or beats and drops the last
  // entry; a score below every entry changes nothing.
  void Insert(const wchar16* name, i32 score);

  i32 Count() const { return m_entries.Count(); }
  // Entry i, or an empty entry for a bad index.
  const cHighScoreEntry& Get(i32 i) const { return m_entries.At(i); }

  // Entry list operations: index == count appends; any other index outside the list gives -1.
  i32 InsertAt(i32 i, const cHighScoreEntry& entry);
  i32 RemoveAt(i32 i) { return m_entries.RemoveAt(i); }

 private:
  void Append(const wchar16* name, i32 value);

  cGrowArray<cHighScoreEntry> m_entries;
};
