/*
 * Parses a level script into a level number, an expert switch, timed commands and pinned END
 * fields, and compares those pins with an END line. LoadLevelScript reads the file's bytes and
 * hands them to ParseLevelScript, which picks each line's form by its first word. The helpers then
 * read on from the same line stream, so each starts where the last one stopped. The first bad line
 * ends the parse with its reason in error, and the script then holds only part of the text.
 */
#include "tools/levelrun/runner/level_script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "game/core/level/player_command.h"

namespace levelrun {

namespace {

bool ReadFlag(std::istringstream& in, i32& flag) {
  if (!(in >> flag)) return false;
  return flag == 0 || flag == 1;
}

// The command's words after its time and name; false when they do not fit the command.
bool ReadArguments(const std::string& name, std::istringstream& in, cScriptCommand& c) {
  // Commands without words return at once; ParseLevelScript refuses whatever is left on the line
  // afterwards.
  if (name == "Start") {
    c.type = kCommandStart;
    return true;
  }
  if (name == "Complete") {
    c.type = kCommandCompleteLevel;
    return true;
  }
  if (name == "Operate") {
    c.type = kCommandOperateObject;
    return bool(in >> c.tag) && ReadFlag(in, c.flag);
  }
  if (name == "Click") {
    c.type = kCommandClickEmpty;
    return bool(in >> c.x >> c.y) && ReadFlag(in, c.flag);
  }
  if (name == "Build") {
    c.type = kCommandBuild;
    return bool(in >> c.tag >> c.building);
  }
  if (name == "Hover") {
    c.type = kCommandHoverObject;
    return bool(in >> c.tag);
  }
  if (name == "Leave") {
    c.type = kCommandMoveMouse;
    return bool(in >> c.x >> c.y);
  }
  // An unknown name fails just as missing words do, so both get the same message from the caller.
  return false;
}

// The keys of the END line that a script may pin.
bool IsEndKey(const std::string& key) {
  // The END line's rng field is not among these, so a pin such as rng=5 is refused.
  static const char* const kKeys[] = {"time",   "state", "phase", "won",  "tasks",   "resources", "walk",
                                      "bonus",  "events", "used", "inBonus", "score", "stock"};
  for (const char* k : kKeys) {
    if (key == k) return true;
  }
  return false;
}

// "key=value" words; false (with the word) for one that is no pin of a known key.
bool ReadPins(std::istringstream& in, std::vector<cPinnedField>& pins, std::string& bad) {
  std::string word;
  while (in >> word) {
    const size_t equals = word.find('=');
    // Both sides must be non-empty: "=1" and "won=" are refused. The first "=" splits the word, so
    // a value may hold further ones.
    if (equals == std::string::npos || equals == 0 || equals + 1 == word.size() || !IsEndKey(word.substr(0, equals))) {
      bad = word;
      return false;
    }
    // Pins add up over several end lines, and a key pinned twice is checked twice.
    pins.push_back({word.substr(0, equals), word.substr(equals + 1)});
  }
  return true;
}

bool IsDigits(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// The level number after "level"; false with the reason.
bool ReadLevel(std::istringstream& in, i32& level, std::string& error) {
  // The place is kept so that a number that failed to parse can be read again as a word, to choose
  // the reason. "level 99999999999" overflows and is all digits, so it is too large; "level 0"
  // parses but is not above 0.
  const std::streampos at = in.tellg();
  const bool read = bool(in >> level);
  if (read && level > 0) return true;
  // A failed read leaves the stream in a failed state, in which neither the seek nor the next read
  // would work.
  in.clear();
  in.seekg(at);
  std::string word;
  in >> word;
  // A run of digits that does not fit is too large; anything else is no level.
  error = !read && IsDigits(word) ? "the level number " + word + " is too large" : "the level needs a number above 0";
  return false;
}

}  // namespace

std::vector<cPinnedField> EndLineFields(const std::string& line) {
  std::vector<cPinnedField> fields;
  std::istringstream in(line);
  std::string word;
  // A line that does not begin with END yields no fields, so every pin then counts as unmet.
  if (!(in >> word) || word != "END") return fields;
  while (in >> word) {
    const size_t equals = word.find('=');
    if (equals != std::string::npos) fields.push_back({word.substr(0, equals), word.substr(equals + 1)});
  }
  return fields;
}

std::vector<cPinnedField> UnmetPins(const cLevelScript& script, const std::string& endLine) {
  const std::vector<cPinnedField> fields = EndLineFields(endLine);
  std::vector<cPinnedField> unmet;
  for (const cPinnedField& pin : script.pinned) {
    bool met = false;
    // Values are compared as text, not as numbers: a pin time=060 does not match time=60.
    for (const cPinnedField& field : fields) met = met || (field.key == pin.key && field.value == pin.value);
    if (!met) unmet.push_back(pin);
  }
  return unmet;
}

bool ParseLevelScript(const std::string& text, cLevelScript& script, std::string& error) {
  script = cLevelScript{};
  std::istringstream lines(text);
  std::string line;
  i32 number = 0;
  // Starting from 0 also refuses negative times.
  i32 lastTime = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted too, so the number matches the one in an editor.
    ++number;
    const size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (first == "level") {
      if (!ReadLevel(in, script.level, error)) {
        error = where + error;
        return false;
      }
    } else if (first == "expert") {
      script.expert = true;
    } else if (first == "end") {
      std::string bad;
      if (!ReadPins(in, script.pinned, bad)) {
        error = where + "the end line pins key=value fields of the END line, not " + bad;
        return false;
      }
    } else {
      cScriptCommand c;
      c.line = number;
      std::string name;
      std::istringstream time(first);
      // The eof test refuses a time with a tail: "25x" reads 25 but leaves the x.
      if (!(time >> c.time) || !time.eof() || !(in >> name)) {
        error = where + "expected a time and a command";
        return false;
      }
      // Equal times are allowed, so several commands can share one: 50 after 50 passes, 60 fails
      // since 60 % 25 is 10.
      if (c.time < lastTime || c.time % 25 != 0) {
        error = where + "times are multiples of 25 that never go back";
        return false;
      }
      if (!ReadArguments(name, in, c)) {
        error = where + "bad or missing words for " + name;
        return false;
      }
      std::string extra;
      if (in >> extra) {
        error = where + "unexpected " + extra;
        return false;
      }
      lastTime = c.time;
      script.commands.push_back(c);
    }
    // Only these two forms still need the check: commands made it above, and ReadPins reads to the
    // end of its line. It also catches "level 3x", where 3 was read and x is left.
    std::string extra;
    if ((first == "level" || first == "expert") && (in >> extra)) {
      error = where + "unexpected " + extra;
      return false;
    }
  }
  if (script.level <= 0) {
    error = "the script names no level";
    return false;
  }
  return true;
}

bool LoadLevelScript(const std::string& path, cLevelScript& script, std::string& error) {
  // Cleared here as well, so that an unreadable file leaves no earlier script behind.
  script = cLevelScript{};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::string("the script cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  std::string text;
  char block[4096];
  size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
  // Taken before fclose, which may change errno.
  const int failure = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (failure != 0) {
    error = std::string("the script cannot be read (") + std::strerror(failure) + ")";
    return false;
  }
  return ParseLevelScript(text, script, error);
}

}  // namespace levelrun
