/*
 * Splits an ini file into sections of key=value pairs, each with its line number for later
 * messages. ReadIniText gets the characters from ReadChars, cuts them into lines and feeds these
 * in order to one cLineReader, which adds each key to the latest section. A malformed line is
 * reported as an error but reading goes on, so one run shows all of them; false means only that
 * the file could not be read. Repeated sections and keys are kept, and Find returns the first,
 * ignoring case.
 */
#include "tools/maptool/map_ini_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/sys/str.h"
#include "tools/maptool/map_report.h"

namespace {

// The file's characters, UTF-16 units as their low bytes as the reader returns them; a unit
// above 0xFF becomes 0x01 so that it counts as no text.
bool ReadChars(const std::string& path, std::string& chars, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = std::strerror(errno);
    return false;
  }
  std::string bytes;
  char block[4096];
  size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, n);
  // Taken before fclose, which may change errno.
  const int failure = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (failure != 0) {
    problem = std::strerror(failure);
    return false;
  }
  if (bytes.size() >= 2 && u8(bytes[0]) == 0xFF && u8(bytes[1]) == 0xFE) {
    chars.clear();
    // Starts behind the two mark bytes and drops an odd last byte. The bytes 41 00 give "A", while
    // 16 04 give 0x01, which HoldsControls then refuses.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) chars += bytes[i + 1] == 0 ? bytes[i] : '\x01';
  } else {
    chars = bytes;
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A control character other than a tab: the line is no text.
bool HoldsControls(const std::string& line) {
  for (char c : line) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed, and would count
    // as controls.
    if ((u8(c) < 0x20 && c != '\t') || u8(c) == 0x7F) return true;
  }
  return false;
}

std::string TrimmedEnd(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

class cLineReader {
public:
  cLineReader(cIniText& text, cMapReport& report) : text_(text), report_(report) {}

  void Read(const std::string& raw, i32 number) {
    size_t start = 0;
    while (start < raw.size() && IsBlank(raw[start])) ++start;
    const std::string line = raw.substr(start);
    // Tested before the control characters, so a comment may hold any text, even units that became
    // 0x01.
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    if (HoldsControls(line)) return Fail(number, "the line holds control characters: this is no text");
    if (line[0] == '[') return Header(line, number);
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return Fail(number, "neither a [section], a key=value line nor a ; comment");
    const std::string key = TrimmedEnd(line.substr(0, equals));
    if (key.empty()) return Fail(number, "a value without its key");
    // The loop skips every "=" and blank after the key, so "x == 5" gives the value "5" and no
    // value can begin with "=". Blanks at the value's end are kept.
    size_t at = equals;
    while (at < line.size() && (line[at] == '=' || IsBlank(line[at]))) ++at;
    if (at < line.size() && line[at] == '"') ++at;
    // back() needs a section to exist. This is a warning, not an error, so the map can still be
    // written.
    if (text_.sections.empty()) {
      report_.Warning(text_.file, number, "the key " + key + " stands before the first section: it is not read");
      return;
    }
    text_.sections.back().keys.push_back({key, line.substr(at), number});
  }

private:
  // A refused header adds no section, so the keys below it join the section before; the reported
  // error keeps the map from being written.
  void Header(const std::string& line, i32 number) {
    const size_t close = line.find(']');
    if (close == std::string::npos) return Fail(number, "a section header without its \"]\"");
    if (close == 1) return Fail(number, "a section header without a name");
    // Even a comment is refused here: "[a] ; note" is an error.
    if (!TrimmedEnd(line.substr(close + 1)).empty()) return Fail(number, "text after the section header");
    text_.sections.push_back({line.substr(1, close - 1), number, {}});
  }

  void Fail(i32 number, const char* text) { report_.Error(text_.file, number, text); }

  cIniText& text_;
  cMapReport& report_;
};

}  // namespace

const cIniTextKey* cIniTextSection::Find(const char* key) const {
  for (const cIniTextKey& k : keys) {
    if (strEqualNoCase(k.key.c_str(), key)) return &k;
  }
  return nullptr;
}

const cIniTextSection* cIniText::Find(const char* name) const {
  for (const cIniTextSection& s : sections) {
    if (strEqualNoCase(s.name.c_str(), name)) return &s;
  }
  return nullptr;
}

bool ReadIniText(const std::string& path, cIniText& text, cMapReport& report, std::string& problem) {
  text = cIniText{path, {}};
  std::string chars;
  if (!ReadChars(path, chars, problem)) return false;
  cLineReader reader(text, report);
  i32 number = 1;
  size_t start = 0;
  // "\r\n", "\n" and "\r" each end a line.
  for (size_t i = 0; i <= chars.size(); ++i) {
    // The pass at i == size() hands over a last line that has no line end; after a final line end
    // it is empty and Read skips it.
    if (i < chars.size() && chars[i] != '\n' && chars[i] != '\r') continue;
    reader.Read(chars.substr(start, i - start), number++);
    // Steps over the "\n" of a "\r\n" pair, which would otherwise count as an extra line and shift
    // the numbers after it.
    if (i + 1 < chars.size() && chars[i] == '\r' && chars[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return true;
}
