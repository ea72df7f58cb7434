/*
 * Collects section names from an ini file and its includes as NUL-terminated strings packed one
 * after another in a single buffer. Load reads each file behind the names already there, and
 * ListNames then records where each new name starts. The source table keeps the index of each
 * file's first section, which lets SourceFile map an index back to its file.
 */
#include "game/core/util/ini_section_list.h"

#include <cstring>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/str.h"

cIniSectionList::cIniSectionList() {
  std::memset(names_, 0, sizeof names_);
  offsets_.Reserve(50);
}

const char* cIniSectionList::Name(i32 i) const {
  if (i < 0 || i >= offsets_.Count()) return "";
  return names_ + offsets_.At(i);
}

const char* cIniSectionList::SourceFile(i32 i) const {
  if (i < 0 || i >= offsets_.Count()) return "";
  // Searched from the back because a file without sections shares its first index with the next
  // one: with firsts 0, 5, 5, section 5 belongs to the third file.
  for (i32 k = sourceCount_ - 1; k >= 0; --k) {
    if (i >= sources_[k].first) return sources_[k].file.c_str();
  }
  return "";
}

i32 cIniSectionList::ListNames(i32 used) {
  i32 at = used;
  // An empty name, that is a second NUL in a row, ends the list.
  while (at < kNamesSize && names_[at] != '\0') {
    offsets_.Append(u32(at));
    while (at < kNamesSize && names_[at] != '\0') ++at;
    ++at;
  }
  return at < kNamesSize ? at : kNamesSize;
}

void cIniSectionList::Load(const char* file) {
  offsets_.Clear();
  sourceCount_ = 0;
  if (file == nullptr || file[0] == '\0' || !fileExists(file)) return;
  // The last byte stays NUL so that every listed name is terminated; an unreadable file lists nothing.
  names_[0] = '\0';
  names_[kNamesSize - 1] = '\0';
  iniGetSections(file, names_, kNamesSize - 1);
  sources_[sourceCount_++] = {0, file};
  i32 used = ListNames(0);
  for (i32 k = 0; k < kMaxIncludes; ++k) {
    const char key[2] = {char('0' + k), '\0'};
    const std::string include = iniGetString(file, "Include", key, "");
    // The first missing key ends the search, so the include keys must be numbered without a gap.
    if (include.empty()) break;
    if (used >= kNamesSize - 1) continue;
    // Keeps names left from an earlier Load from being listed if the include writes nothing.
    names_[used] = '\0';
    iniGetSections(include.c_str(), names_ + used, kNamesSize - 1 - used);
    sources_[sourceCount_++] = {offsets_.Count(), include};
    used = ListNames(used);
  }
}
