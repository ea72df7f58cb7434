/*
 * Parses a walk script into an ordered list of steps, each a command with its argument and limit.
 * LoadWalkScript reads the whole file and passes it to ParseWalkScript, which stops at the first
 * bad line with its number in error. Only the form is checked: the files and windows a step names
 * are not looked up here.
 */
#include "tools/levelrun/runner/walk_script.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace levelrun {

namespace {

// The text without the blanks around it.
std::string trimmed(const std::string& text) {
  // "\r" counts as a blank because the file is read in binary and getline leaves it at the end of
  // a "\r\n" line.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool takesLimit(const std::string& command) { return command == "wait" || command == "shown" || command == "exit"; }

}  // namespace

bool ParseWalkScript(const std::string& text, std::vector<cWalkStep>& steps, std::string& error) {
  static const std::set<std::string> kCommands = {"wait", "shown", "click", "key", "text", "level", "steps", "exit"};
  std::istringstream lines(text);
  std::string raw;
  i32 number = 0;
  steps.clear();
  while (std::getline(lines, raw)) {
    ++number;
    // Without a "#", find gives npos and substr keeps the whole line. The cut comes before the
    // step is read, so a text step cannot type "#".
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    cWalkStep step;
    step.line = number;
    if (!(words >> step.command)) continue;
    if (kCommands.count(step.command) == 0) {
      error = "line " + std::to_string(number) + ": unknown step \"" + step.command + "\"";
      return false;
    }
    if (step.command == "text") {
      // Only blanks can stand before the command, so the first "text" is the command itself.
      // Blanks inside the argument are kept: "text  a b" types "a b".
      step.argument = trimmed(line.substr(line.find("text") + 4));
    } else {
      words >> step.argument;
    }
    std::string limit;
    if (takesLimit(step.command) && words >> limit) {
      const auto [end, failed] = std::from_chars(limit.data(), limit.data() + limit.size(), step.limit);
      // The end test refuses a tail such as "50x", which from_chars would accept as 50. Without a
      // limit word the step keeps its default.
      if (failed != std::errc() || end != limit.data() + limit.size() || step.limit < 1) {
        error = "line " + std::to_string(number) + ": \"" + limit + "\" is not a number of updates";
        return false;
      }
    }
    if (step.argument.empty() && step.command != "exit") {
      error = "line " + std::to_string(number) + ": " + step.command + " needs an argument";
      return false;
    }
    // The count goes into limit, while argument keeps its text: "steps 30" gives limit 30.
    if (step.command == "steps") {
      const auto [end, failed] =
          std::from_chars(step.argument.data(), step.argument.data() + step.argument.size(), step.limit);
      if (failed != std::errc() || end != step.argument.data() + step.argument.size() || step.limit < 1) {
        error = "line " + std::to_string(number) + ": steps needs a number of updates";
        return false;
      }
    }
    if (step.command == "key") {
      // The code is only checked and then dropped; the step carries it on as text in argument.
      i32 code = 0;
      const auto [end, failed] = std::from_chars(step.argument.data(), step.argument.data() + step.argument.size(), code);
      if (failed != std::errc() || end != step.argument.data() + step.argument.size() || code < 1 || code > 255) {
        error = "line " + std::to_string(number) + ": key needs a code from 1 to 255";
        return false;
      }
    }
    steps.push_back(step);
  }
  // A text of nothing but blanks and comments ends here, with no line to name.
  if (steps.empty()) {
    error = "the walk has no step";
    return false;
  }
  return true;
}

bool LoadWalkScript(const std::string& path, std::vector<cWalkStep>& steps, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // The caller's steps stay as they were in this case, since only the parser clears them.
    error = "cannot be read";
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return ParseWalkScript(text.str(), steps, error);
}

}  // namespace levelrun
