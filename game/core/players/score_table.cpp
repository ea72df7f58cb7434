/*
 * Keeps the table in memory and moves it to and from numbered sections, Score0 upward. Load takes
 * the stored scores whole or falls back to the defaults, and Insert places a new score by value.
 * Insert changes memory only, so Save has to follow it for the score to last.
 */
#include "game/core/players/score_table.h"

#include <cstdio>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"

namespace {

struct SectionName {
  char text[16];
  explicit SectionName(i32 k) { std::snprintf(text, sizeof text, "Score%d", k); }
};

}  // namespace

void cHighScores::Append(const wchar16* name, i32 value) {
  cHighScoreEntry entry;
  entry.name.Append(name);
  entry.value = value;
  m_entries.Append(entry);
}

void cHighScores::Load(const char* defaultsFile) {
  m_entries.Clear();
  for (i32 k = 0; k < kHighScoreCount; ++k) {
    const SectionName section(k);
    wchar16 name[kPlayerNameUnits] = {};
    scoresGetStringW(section.text, "name", name, kPlayerNameUnits);
    // If Score5 has no name, LoadDefaults clears the five entries already appended, so stored and
    // default scores never mix.
    if (name[0] == 0) {
      LoadDefaults(defaultsFile);
      return;
    }
    i32 value = 0;
    scoresGetInt(section.text, "value", &value);
    Append(name, value);
  }
}

void cHighScores::LoadDefaults(const char* defaultsFile) {
  m_entries.Clear();
  for (i32 k = 0; k < kHighScoreCount; ++k) {
    const SectionName section(k);
    const wchar16* name = iniGetStringW(defaultsFile, section.text, "name", u"");
    cHighScoreEntry entry;
    entry.name.Append(name);
    entry.value = iniGetInt(defaultsFile, section.text, "value", 0);
    m_entries.Append(entry);
  }
}

void cHighScores::Save() const {
  // A named object, so it lives until the function returns and spans the whole loop.
  const IniSaveScope together;
  for (i32 k = 0; k < m_entries.Count(); ++k) {
    const SectionName section(k);
    scoresSetStringW(section.text, "name", m_entries.At(k).name.text);
    scoresSetInt(section.text, "value", m_entries.At(k).value);
  }
}

void cHighScores::Insert(const wchar16* name, i32 score) {
  if (!name || !name[0] || score <= 0) return;
  for (i32 i = 0; i < m_entries.Count(); ++i) {
    // An equal score goes in front: 50 into 90, 50, 30 gives 90, 50, 50, with the new entry second
    // and 30 dropped.
    if (m_entries.At(i).value <= score) {
      cHighScoreEntry entry;
      entry.name.Append(name);
      entry.value = score;
      InsertAt(i, entry);
      RemoveAt(m_entries.Count() - 1);
      return;
    }
  }
}

i32 cHighScores::InsertAt(i32 i, const cHighScoreEntry& entry) {
  const i32 count = m_entries.Count();
  if (i < 0 || i > count) return -1;
  m_entries.Append(entry);
  if (m_entries.Count() != count + 1) return -1;
  // Runs from the back so that an entry is copied before its slot is overwritten; with i equal to
  // count nothing moves.
  for (i32 k = count; k > i; --k) m_entries.At(k) = m_entries.At(k - 1);
  m_entries.At(i) = entry;
  return i;
}
