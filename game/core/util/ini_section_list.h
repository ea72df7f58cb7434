#pragma once
// The section names of an ini file followed by those of up to nine files named by keys "0" to
// "8" of its "Include" section, in one 10,000-byte buffer.
#include <string>

#include "engine/sys/types.h"
#include "game/core/util/grow_array.h"

class cIniSectionList {
public:
  static constexpr i32 kNamesSize = 10000;
  static constexpr i32 kMaxIncludes = 9;

  cIniSectionList();
  cIniSectionList(const cIniSectionList&) = delete;
  cIniSectionList& operator=(const cIniSectionList&) = delete;

  void Load(const char* file);
  i32 Count() const { return offsets_.Count(); }
  // Section i; "" for a bad index.
  const char* Name(i32 i) const;
  // The file that holds section i (the listed file or one of its includes); "" for a bad index.
  const char* SourceFile(i32 i) const;

private:
  struct cSource {
    i32 first = 0;  // index of the file's first section
    std::string file;
  };

  // Lists the names written at names_ + used; returns the offset just after the last one.
  i32 ListNames(i32 used);

  char names_[kNamesSize];
  cGrowArray<u32> offsets_;
  cSource sources_[1 + kMaxIncludes];
  i32 sourceCount_ = 0;
};
