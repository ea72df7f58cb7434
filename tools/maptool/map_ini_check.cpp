#include "tools/maptool/map_ini_check.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/sys/str.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/ini_section_list.h"
#include "game/map/core/map_object.h"
#include "tools/maptool/map_ini_text.h"
#include "tools/maptool/map_report.h"

namespace {

using Map::cObject;

constexpr i32 kTextLimit = cObject::kTextSize - 1;

// The whole-number keys of every object, and those among them that are held within the map's
// coordinate limit.
const char* const kNumberKeys[] = {"layer", "supportsAmount", "isObstacle", "isFogArea", "fogAreaRadius",
                                   "fogAreaRadius2", "parentTag", "currentAnimation"};
const char* const kCoordinateKeys[] = {"x",         "y",         "boundX",        "boundY",        "boundXS",
                                       "boundYS",   "supportX",  "supportY",      "support1X",     "support1Y",
                                       "support2X", "support2Y", "obstacleX",     "obstacleY",     "obstacleXS",
                                       "obstacleYS", "fogAreaDeltaX", "fogAreaDeltaY"};

bool IsOneOf(const std::string& key, const char* const* keys, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (strEqualNoCase(key.c_str(), keys[i])) return true;
  }
  return false;
}

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = char(std::tolower(u8(c)));
  return lower;
}

// "animDelta<slot>x" and "animDelta<slot>y" of the object's animation slots.
bool IsAnimDeltaKey(const std::string& key) {
  const std::string lower = Lower(key);
  if (lower.rfind("animdelta", 0) != 0 || lower.size() < 11) return false;
  const char axis = lower.back();
  const std::string slot = lower.substr(9, lower.size() - 10);
  return (axis == 'x' || axis == 'y') && !slot.empty() && slot.find_first_not_of("0123456789") == std::string::npos;
}

bool IsCoordinateKey(const std::string& key) {
  return IsOneOf(key, kCoordinateKeys, std::size(kCoordinateKeys)) || IsAnimDeltaKey(key);
}

// "anim<n>" and "<state>_anim<n>": keys that name an animation.
bool IsAnimationKey(const std::string& key) {
  const std::string lower = Lower(key);
  const size_t digits = lower.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 == lower.size() || digits < 3) return false;
  if (lower.compare(digits - 3, 4, "anim") != 0) return false;
  return digits == 3 || lower[digits - 4] == '_';
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number: a sign and digits, blanks around. Its value, saturated to 64 bits.
bool ReadWhole(const std::string& text, i64& value) {
  std::string number = Trimmed(text);
  if (!number.empty() && number[0] == '+') number.erase(0, 1);
  if (number.empty() || number == "-") return false;
  if (number.find_first_not_of("0123456789", number[0] == '-' ? 1 : 0) != std::string::npos) return false;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) value = number[0] == '-' ? INT64_MIN : INT64_MAX;
  return true;
}

std::string Setting(const cIniTextKey& k) { return k.key + "=" + k.value; }

class cChecker {
public:
  explicit cChecker(cMapReport& report) : report_(report) {}

  // The findings of one file's sections; the number of objects they make.
  i32 CheckFile(const cIniText& text) {
    i32 objects = 0;
    std::unordered_map<std::string, const cIniTextSection*> firsts;  // by the name in lower case
    for (const cIniTextSection& section : text.sections) {
      const cIniTextSection* first = firsts.emplace(Lower(section.name), &section).first->second;
      if (first != &section) {
        Warn(text, section.line,
             "[" + section.name + "] repeats the section of line " + std::to_string(first->line) +
                 ": its keys are not read, and that section's object is made once more");
        continue;
      }
      CheckRepeatedKeys(text, section);
      if (strEqualNoCase(section.name.c_str(), "Include")) continue;
      if (CheckObject(text, section)) ++objects;
      for (const cIniTextKey& k : section.keys) CheckValue(text, section, k);
    }
    return objects;
  }

private:
  void Warn(const cIniText& text, i32 line, const std::string& what) { report_.Warning(text.file, line, what); }
  void Fail(const cIniText& text, i32 line, const std::string& what) { report_.Error(text.file, line, what); }

  void CheckRepeatedKeys(const cIniText& text, const cIniTextSection& section) {
    std::unordered_map<std::string, const cIniTextKey*> firsts;  // by the key in lower case
    for (const cIniTextKey& k : section.keys) {
      const cIniTextKey* first = firsts.emplace(Lower(k.key), &k).first->second;
      if (first != &k)
        Warn(text, k.line,
             "[" + section.name + "] " + k.key + " repeats the key of line " + std::to_string(first->line) +
                 ": this value is not read");
    }
  }

  // A text the object keeps in 127 bytes; false (reported) when it is read as empty.
  bool TextFits(const cIniText& text, const cIniTextSection& section, const cIniTextKey* k, const char* outcome) {
    if (k == nullptr || k->value.size() <= size_t(kTextLimit)) return true;
    Warn(text, k->line,
         "[" + section.name + "] " + k->key + " is longer than " + std::to_string(kTextLimit) + " bytes: " + outcome);
    return false;
  }

  // The section's object and its object keys; false when the section makes none.
  bool CheckObject(const cIniText& text, const cIniTextSection& section) {
    const cIniTextKey* type = section.Find("type");
    if (type == nullptr || type->value.empty()) return false;
    if (!TextFits(text, section, type, "the section makes no object")) return false;
    TextFits(text, section, section.Find("subType"), "it is read as empty");
    TextFits(text, section, section.Find("childScript"), "the object has no children");
    TextFits(text, section, section.Find("parentTagStr"), "it is read as empty");
    if (section.name.size() > size_t(kTextLimit))
      Warn(text, section.line,
           "the section name is longer than " + std::to_string(kTextLimit) + " bytes: the object's name is empty");
    for (const cIniTextKey& k : section.keys) {
      const bool coordinate = IsCoordinateKey(k.key);
      if (!coordinate && !IsOneOf(k.key, kNumberKeys, std::size(kNumberKeys))) continue;
      i64 value = 0;
      if (!ReadWhole(k.value, value)) {
        Fail(text, k.line, "[" + section.name + "] " + Setting(k) + ": not a whole number");
        continue;
      }
      // The reader holds a number within 32 bits, the object then within its own range.
      const i64 read = std::clamp<i64>(value, INT32_MIN, INT32_MAX);
      const i64 limit = cObject::kCoordinateLimit;
      const i64 supports = cObject::kSupportPoints;
      if (coordinate) CheckRange(text, section, k, value, -limit, limit, std::clamp(read, -limit, limit));
      else if (strEqualNoCase(k.key.c_str(), "supportsAmount"))
        CheckRange(text, section, k, value, 1, supports, std::clamp<i64>(read, 1, supports));
      else if (Lower(k.key).rfind("fogarearadius", 0) == 0)
        CheckRange(text, section, k, value, INT16_MIN, INT16_MAX, i16(read));  // its low 16 bits
    }
    return true;
  }

  // A value outside low to high, which the object holds as held.
  void CheckRange(const cIniText& text, const cIniTextSection& section, const cIniTextKey& k, i64 value, i64 low,
                  i64 high, i64 held) {
    if (value >= low && value <= high) return;
    Warn(text, k.line,
         "[" + section.name + "] " + Setting(k) + " is outside " + std::to_string(low) + " to " + std::to_string(high) +
             ": it is read as " + std::to_string(held));
  }

  // Any key: a whole number past 32 bits, an animation the registry does not know.
  void CheckValue(const cIniText& text, const cIniTextSection& section, const cIniTextKey& k) {
    i64 value = 0;
    if (ReadWhole(k.value, value) && (value < INT32_MIN || value > INT32_MAX)) {
      const i64 held = value < INT32_MIN ? INT32_MIN : INT32_MAX;
      Warn(text, k.line,
           "[" + section.name + "] " + Setting(k) + " is past 32 bits: it is read as " + std::to_string(held));
    }
    if (!IsAnimationKey(k.key) || k.value.empty() || strEqualNoCase(k.value.c_str(), "null")) return;
    if (Core::AnimationManager().Get(k.value.c_str()) == nullptr)
      Warn(text, k.line,
           "[" + section.name + "] " + Setting(k) + ": no such animation in " + Core::cAnimationManager::kFile +
               ", the slot stays empty");
  }

  cMapReport& report_;
};

// The files named by keys "0", "1" ... of the main file's Include section, read up to the first
// missing or empty key; an unreadable file, and a key that is not read, are reported.
std::vector<cIniText> ReadIncludes(const cIniText& main, cMapReport& report) {
  std::vector<cIniText> includes;
  const cIniTextSection* section = main.Find("Include");
  if (section == nullptr) return includes;
  i32 listed = 0;
  for (; listed < cIniSectionList::kMaxIncludes; ++listed) {
    const cIniTextKey* entry = section->Find(std::string(1, char('0' + listed)).c_str());
    if (entry == nullptr || entry->value.empty()) break;
    cIniText text;
    std::string problem;
    if (ReadIniText(entry->value, text, report, problem))
      includes.push_back(std::move(text));
    else
      report.Error(main.file, entry->line, "the included file " + entry->value + " cannot be read (" + problem + ")");
  }
  for (const cIniTextKey& k : section->keys) {
    if (k.key.size() == 1 && k.key[0] >= '0' && k.key[0] < char('0' + listed)) continue;
    report.Warning(main.file, k.line,
                   "[Include] " + Setting(k) + " is not read: the included files are keys 0 to " +
                       std::to_string(cIniSectionList::kMaxIncludes - 1) + " in order, up to the first missing one");
  }
  return includes;
}

// The sections that the map's section list has no room for: their count, and the first of them.
void CheckListRoom(const std::string& path, const std::vector<const cIniText*>& files, cMapReport& report) {
  auto list = std::make_unique<cIniSectionList>();
  list->Load(path.c_str());
  i32 listed = 0;
  i32 dropped = 0;
  const cIniText* firstFile = nullptr;
  const cIniTextSection* first = nullptr;
  for (const cIniText* text : files) {
    for (const cIniTextSection& section : text->sections) {
      if (listed < list->Count() && section.name == list->Name(listed)) {
        ++listed;
        continue;
      }
      if (dropped++ == 0) {
        firstFile = text;
        first = &section;
      }
    }
  }
  if (first == nullptr) return;
  report.Warning(firstFile->file, first->line,
                 std::to_string(dropped) + " sections are dropped, the first [" + first->name +
                     "]: the section names of a map and its includes fit in " +
                     std::to_string(cIniSectionList::kNamesSize) + " bytes");
}

}  // namespace

void CheckMapIni(const std::string& path, cMapReport& report) {
  cIniText main;
  std::string problem;
  if (!ReadIniText(path, main, report, problem)) {
    report.Error(path, 0, "cannot be read (" + problem + ")");
    return;
  }
  const std::vector<cIniText> includes = ReadIncludes(main, report);
  std::vector<const cIniText*> files{&main};
  for (const cIniText& text : includes) files.push_back(&text);
  cChecker checker(report);
  i32 objects = 0;
  for (const cIniText* text : files) objects += checker.CheckFile(*text);
  if (objects == 0) report.Error(path, 0, "names no object: no section has a type");
  // A line in error may hold a header that the list counts: the room is checked on readable text.
  if (report.Errors() == 0) CheckListRoom(path, files, report);
}
