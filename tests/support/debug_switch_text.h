#pragma once
// The debug switches of a test's own data/test.ini: the shipped file's text with one switch set.
#include <string>

namespace testsupport {

// The text with the line "key=<anything>" of the [main] section made "key=value"; a missing key
// is appended at the end.
inline std::string WithSwitch(std::string text, const std::string& key, int value) {
  const std::string line = key + "=" + std::to_string(value);
  for (size_t at = text.find(key + "="); at != std::string::npos; at = text.find(key + "=", at + 1)) {
    if (at != 0 && text[at - 1] != '\n') continue;
    const size_t end = text.find('\n', at);
    text.replace(at, end == std::string::npos ? std::string::npos : end - at, line);
    return text;
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + line + "\n";
}

}  // namespace testsupport
