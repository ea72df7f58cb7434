/*
 * Keeps the player names in step with their stored profiles. The current index says whose profile
 * m_profile holds, so switching players saves the old one under its name before the index moves
 * and the next profile is loaded and applied. Names are held as wide text and narrowed to 8 bits
 * whenever they serve as a profile name or ini value.
 */
#include "game/core/players/player_list.h"

#include <cstdio>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"

namespace {

constexpr const char* kSection = "Players";
constexpr size_t kNarrowName = 16;

struct NarrowName {
  char text[kNarrowName];
  explicit NarrowName(const cPlayerName& name) { WideToNarrowCopy(text, name.text, sizeof text); }
};

// A static object, so the reference GetName returns for a bad index stays valid.
const cPlayerName& emptyName() {
  static const cPlayerName empty;
  return empty;
}

bool hasListLength(const wchar16* name) {
  const i32 n = PlayerNameLength(name);
  return n >= 1 && n <= kPlayerNameMax;
}

// The name stored as key "player" followed by k (1-based); empty when missing.
cPlayerName readStoredName(i32 k) {
  char key[32];
  std::snprintf(key, sizeof key, "player%d", k);
  char text[256] = {};
  profGameGetString(kSection, key, text, sizeof text);
  cPlayerName name;
  size_t length = 0;
  while (text[length]) ++length;
  // A longer stored text yields an empty name, which Add rejects, instead of being cut to a name
  // that might belong to another player.
  if (length <= static_cast<size_t>(kPlayerNameMax)) name.AppendNarrow(text);
  return name;
}

}  // namespace

bool IsStorablePlayerName(const wchar16* name) {
  // The length test comes first: it is false for null, which keeps name[0] from being read through
  // a null pointer.
  if (!hasListLength(name) || name[0] == u' ' || name[0] == u'"') return false;
  for (const wchar16* c = name; *c; ++c) {
    if (*c < 0x20 || *c > 0xFF || *c == 0x7F || *c == u'[' || *c == u']') return false;
  }
  return true;
}

i32 cPlayerList::Count() const { return m_names.Count(); }

const cPlayerName& cPlayerList::GetName(i32 i) const {
  if (i < 0 || i >= m_names.Count()) return emptyName();
  return m_names.At(i);
}

i32 cPlayerList::Find(const wchar16* name) const {
  if (!hasListLength(name)) return -1;
  for (i32 i = 0; i < m_names.Count(); ++i) {
    if (m_names.At(i).Equals(name)) return i;
  }
  return -1;
}

i32 cPlayerList::FindIgnoringCase(const wchar16* name) const {
  if (!hasListLength(name)) return -1;
  for (i32 i = 0; i < m_names.Count(); ++i) {
    if (m_names.At(i).EqualsIgnoringCase(name)) return i;
  }
  return -1;
}

bool cPlayerList::CanAdd(const wchar16* name) const {
  return IsStorablePlayerName(name) && m_names.Count() < kPlayerListMax && FindIgnoringCase(name) == -1;
}

bool cPlayerList::Add(const wchar16* name) {
  if (!CanAdd(name)) return false;
  cPlayerName entry;
  entry.Append(name);
  m_names.Append(entry);
  return true;
}

void cPlayerList::Select(i32 i) {
  const IniSaveScope together;
  // Must run before LoadCurrent, which overwrites both the index and the profile in memory.
  if (m_current != -1) m_profile.Save(NarrowName(GetName(m_current)).text);
  LoadCurrent(i);
}

void cPlayerList::LoadCurrent(i32 i) {
  m_current = i;
  m_profile.Load(NarrowName(GetName(i)).text);
  m_profile.Apply();
}

void cPlayerList::SelectByName(const wchar16* name) {
  const i32 i = Find(name);
  if (i != -1) Select(i);
}

void cPlayerList::Delete(i32 i) {
  if (i < 0 || i >= m_names.Count()) return;
  // Copied before the removal, because the name is still needed to delete the stored profile.
  const NarrowName stored(m_names.At(i));
  if (m_names.RemoveAt(i) == -1) return;
  profDeletePlayer(stored.text);
  if (m_names.Count() == 0) {
    m_current = -1;
  } else if (i < m_current) {
    m_current -= 1;
    Select(m_current);
  } else if (i == m_current) {
    // Not Select: the profile in memory belongs to the deleted player, and m_current now points at
    // the entry that moved up, so saving would overwrite that player's progress. Deleting current
    // entry 2 loads entry 1; deleting current entry 0 loads the new entry 0.
    LoadCurrent(i > 0 ? i - 1 : 0);
  }
}

void cPlayerList::Load() {
  profSetAsideUnreadable();
  m_names.Clear();
  // With no current player, the Select at the end does not save the old profile under a name of
  // the new list.
  m_current = -1;
  i32 amount = 0;
  profGameGetInt(kSection, "amount", &amount);
  i32 current = 0;
  profGameGetInt(kSection, "current", &current);
  cPlayerName currentName;
  // Only the first eight entries count; a bad or repeated name is skipped.
  for (i32 k = 1; k <= amount && k <= kPlayerListMax; ++k) {
    const cPlayerName name = readStoredName(k);
    // The stored index counts from 0, the keys from 1. The name is remembered because skipped
    // entries shift the list: with current 2 and "player2" rejected, that player ends up at index
    // 1.
    if (k - 1 == current) currentName = name;
    Add(name.text);
  }
  if (amount < 1 || current == -1) return;
  const i32 index = FindIgnoringCase(currentName.text);
  if (index != -1) Select(index);
}

void cPlayerList::Save() const {
  const IniSaveScope together;
  profGameSetInt(kSection, "amount", m_names.Count());
  for (i32 k = 1; k <= m_names.Count(); ++k) {
    char key[32];
    std::snprintf(key, sizeof key, "player%d", k);
    profGameSetString(kSection, key, NarrowName(m_names.At(k - 1)).text);
  }
  profGameSetInt(kSection, "current", m_current);
  if (m_current != -1) m_profile.Save(NarrowName(GetName(m_current)).text);
}
