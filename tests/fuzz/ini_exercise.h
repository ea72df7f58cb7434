#pragma once
// The ini cache on one fuzzed file: typed reads of every listed section and of the keys named
// on the file's lines, translated texts, section lists, writes and a section delete.
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "fuzz_support.h"

namespace fuzzini {

constexpr size_t kMaxNames = 12;
constexpr size_t kMaxNameLength = 64;

// The ASCII words before "=" on the first lines of the text (units as given), as query names.
template <typename Unit>
std::vector<std::string> keyNames(const std::vector<Unit>& text) {
  std::vector<std::string> names;
  std::string word;
  bool atStart = true;
  for (Unit unit : text) {
    if (names.size() == kMaxNames) break;
    if (unit == Unit('\r') || unit == Unit('\n')) {
      word.clear();
      atStart = true;
    } else if (atStart && unit == Unit('=')) {
      if (!word.empty()) names.push_back(word);
      atStart = false;
    } else if (atStart && unit > Unit(0) && unit < Unit(0x80) && word.size() < kMaxNameLength) {
      word.push_back(static_cast<char>(unit));
    } else {
      atStart = false;
    }
  }
  names.push_back("key");
  return names;
}

// The section names iniGetSections lists, checked to lie within the buffer.
inline std::vector<std::string> sectionNames(const char* file) {
  static char buffer[4096];
  std::memset(buffer, 0x55, sizeof buffer);
  iniGetSections(file, buffer, sizeof buffer);
  std::vector<std::string> names;
  for (size_t at = 0; at < sizeof buffer && buffer[at] && names.size() < kMaxNames;) {
    size_t length = strnlen(buffer + at, sizeof buffer - at);
    fuzzsupport::check(at + length < sizeof buffer, "section list terminated within the buffer");
    names.emplace_back(buffer + at, length);
    at += length + 1;
  }
  char tiny[3];
  iniGetSections(file, tiny, sizeof tiny);
  fuzzsupport::check(strnlen(tiny, sizeof tiny) < sizeof tiny, "short section list terminated");
  return names;
}

inline size_t length16(const wchar16* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

inline void readAll(const char* file, const char* section, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const char* text = iniGetString(file, section, key.c_str(), "");
    fuzzsupport::check(std::strlen(text) < 2048, "8-bit value within its buffer");
    iniGetInt(file, section, key.c_str(), -7);
    iniGetFloat(file, section, key.c_str(), 0.5f);
    const wchar16* wide = iniGetStringW(file, section, key.c_str(), u"");
    fuzzsupport::check(length16(wide) < 1024, "UTF-16 value within its buffer");
    iniGetTranslated(file, section, key.c_str());
  }
}

// Runs every operation on the file at path (the cache starts empty and ends empty).
template <typename Unit>
void exercise(const std::string& path, const std::vector<Unit>& units) {
  const char* file = path.c_str();
  iniFreeAll();
  std::vector<std::string> keys = keyNames(units);
  std::vector<std::string> sections = sectionNames(file);
  readAll(file, nullptr, keys);
  for (const std::string& section : sections) readAll(file, section.c_str(), keys);
  for (const std::string& key : keys) iniGetKeyW(file, key.c_str());

  const std::string target = sections.empty() ? std::string("Fuzz") : sections.front();
  iniSetString(file, target.c_str(), keys.front().c_str(), "written");
  iniSetInt(file, "Fuzz", "number", -12345);
  iniSetStringW(file, target.c_str(), "wide", u"w\u00e9rt");
  iniSetFloat(file, target.c_str(), keys.back().c_str(), 1.25f);
  fuzzsupport::check(std::strcmp(iniGetString(file, "Fuzz", "number", ""), "-12345") == 0, "written value reads back");
  if (sections.size() > 1) iniDeleteSection(file, sections[1].c_str());
  iniDeleteSection(file, target.c_str());
  sectionNames(file);
  // The saved file read again from disk.
  iniFreeAll();
  sectionNames(file);
  readAll(file, "Fuzz", keys);
  iniFreeAll();
}

}  // namespace fuzzini
