#pragma once
// An ini file as the map tool checks it: its sections in file order, each key with its value
// and line, read as the ini reader reads them (UTF-16 with its BOM or 8-bit text; leading
// blanks skipped; a value after "=" and its run of "=", spaces and tabs, one leading double
// quote dropped). Lines before the first section keep no keys.
#include <string>
#include <vector>

#include "engine/sys/types.h"

class cMapReport;

struct cIniTextKey {
  std::string key;
  std::string value;
  i32 line = 0;
};

struct cIniTextSection {
  std::string name;
  i32 line = 0;
  std::vector<cIniTextKey> keys;

  // The first key of that name (case ignored, as the reader finds it); null when absent.
  const cIniTextKey* Find(const char* key) const;
};

struct cIniText {
  std::string file;
  std::vector<cIniTextSection> sections;

  // The first section of that name (case ignored); null when absent.
  const cIniTextSection* Find(const char* name) const;
};

// False with the reason in problem when the file cannot be read. Every line that is no section
// header, key=value line, ";" or "#" comment or blank line is reported as an error; a key
// before the first section as a warning.
bool ReadIniText(const std::string& path, cIniText& text, cMapReport& report, std::string& problem);
