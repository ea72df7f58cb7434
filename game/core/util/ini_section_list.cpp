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

i32 cIniSectionList::ListNames(i32 used) {
  i32 at = used;
  while (at < kNamesSize && names_[at] != '\0') {
    offsets_.Append(u32(at));
    while (at < kNamesSize && names_[at] != '\0') ++at;
    ++at;
  }
  return at < kNamesSize ? at : kNamesSize;
}

void cIniSectionList::Load(const char* file) {
  offsets_.Clear();
  if (file == nullptr || file[0] == '\0' || !fileExists(file)) return;
  // The last byte stays NUL so that every listed name is terminated; an unreadable file lists nothing.
  names_[0] = '\0';
  names_[kNamesSize - 1] = '\0';
  iniGetSections(file, names_, kNamesSize - 1);
  i32 used = ListNames(0);
  for (i32 k = 0; k < kMaxIncludes; ++k) {
    const char key[2] = {char('0' + k), '\0'};
    const std::string include = iniGetString(file, "Include", key, "");
    if (include.empty()) break;
    if (used >= kNamesSize - 1) continue;
    names_[used] = '\0';
    iniGetSections(include.c_str(), names_ + used, kNamesSize - 1 - used);
    used = ListNames(used);
  }
}
