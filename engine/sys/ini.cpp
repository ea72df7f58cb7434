#include "engine/sys/ini.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/ini_text.h"
#include "engine/sys/log.h"
#include "engine/sys/mem.h"
#include "engine/sys/path.h"
#include "engine/sys/str.h"
#include "engine/sys/sys.h"

struct cIniCacheSlot {
  // What the lookups found in the current text; cleared whenever the text changes.
  struct Section {
    int position;  // just after the header's "]"; -1: no such header
    bool keysRead = false;
    std::unordered_map<std::string, int> keys;  // key in lower case -> its value position; first line wins
  };
  std::string name;  // as the caller gave it
  bool utf16 = false;
  std::string text8;
  std::u16string text16;  // the BOM first
  std::unordered_map<std::string, Section> sections;  // by the name asked for, in lower case
  bool changed = false;  // written inside a save scope and not saved yet
};

namespace {

using namespace initext;

constexpr int kCacheSlots = 10;
constexpr int kBufferBytes = 2048;
constexpr int kLineMax = kBufferBytes - 1;  // a formatted line without its terminator
constexpr char16_t kBom = 0xFEFF;
const char* const kTranslationFile = "data\\translation.ini";

std::recursive_mutex g_lock;
std::vector<std::unique_ptr<cIniCacheSlot>> g_slots;  // the newest last
cIniCacheSlot* g_lastOpened = nullptr;                 // the slot openLocked gave last, while cached
int g_saveScopes = 0;                                  // open save scopes (nested)
std::set<std::string> g_reportedFailures;              // "file: cause" lines already logged
std::set<std::string> g_reportedCuts;                  // "file [section] key" of values cut

union ResultBuffer {
  char text[kBufferBytes];
  char16_t wide[kBufferBytes / 2];
};

struct ResultBuffers {
  ResultBuffer buffers[4];
  unsigned turn = 0;
};

thread_local ResultBuffers t_results;

ResultBuffer& nextBuffer() {
  t_results.turn = (t_results.turn + 1) & 3;
  return t_results.buffers[t_results.turn];
}

bool usable(const char* text) { return text && *text; }

// ---- loading and saving ----

void loadSlot(cIniCacheSlot& slot) {
  u8* data = nullptr;
  int size = fileReadAll(slot.name.c_str(), &data);
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    slot.utf16 = true;
    for (int i = 0; i + 1 < size; i += 2) slot.text16.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  } else if (size > 0) {
    slot.text8.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  }
  memFree(data);
}

// The file's bytes: the text as read, UTF-16 little endian with its BOM.
std::string slotBytes(const cIniCacheSlot& slot) {
  if (!slot.utf16) return slot.text8;
  std::string bytes;
  bytes.reserve(slot.text16.size() * 2);
  for (char16_t c : slot.text16) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// One file's save: its name and bytes, then the outcome.
struct SlotSave {
  std::string name;
  std::string bytes;
  std::string problem;
  bool ok = false;
  explicit SlotSave(cIniCacheSlot& slot) : name(slot.name), bytes(slotBytes(slot)) { slot.changed = false; }
  void run() { ok = fileSaveSafe(name.c_str(), bytes.data(), bytes.size(), &problem); }
  // A failure is logged once per file and cause.
  void report() const {
    if (ok) return;
    const std::string failure = name + ": " + problem;
    if (g_reportedFailures.insert(failure).second) logProblem("Can't save ini file %s\n", failure.c_str());
  }
};

void writeSlot(cIniCacheSlot& slot) {
  SlotSave save(slot);
  save.run();
  save.report();
}

// A change of the slot's text: saved at once, or at the end of the open save scope.
void saveSlot(cIniCacheSlot& slot) {
  slot.sections.clear();
  if (g_saveScopes > 0) slot.changed = true;
  else writeSlot(slot);
}

// Saves every changed file; several at once side by side, so that their waits for the disk
// overlap.
void flushChanged() {
  std::vector<SlotSave> saves;
  for (auto& slot : g_slots)
    if (slot->changed) saves.emplace_back(*slot);
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < saves.size(); ++i) helpers.emplace_back([&save = saves[i]] { save.run(); });
  if (!saves.empty()) saves[0].run();
  for (std::thread& helper : helpers) helper.join();
  for (const SlotSave& save : saves) save.report();
}

// In debug mode every open reads the disk, except for a file whose changes wait to be saved.
bool reusable(const cIniCacheSlot& slot, const char* file, bool debug) {
  return (!debug || slot.changed) && pathCompare(slot.name.c_str(), file) == 0;
}

// At most one cached slot is reusable for a file: the one asked for last is tried first.
cIniCacheSlot* openLocked(const char* file) {
  const bool debug = sysIsDebug();
  if (g_lastOpened != nullptr && reusable(*g_lastOpened, file, debug)) return g_lastOpened;
  for (auto it = g_slots.rbegin(); it != g_slots.rend(); ++it)
    if (reusable(**it, file, debug)) return g_lastOpened = it->get();
  if (static_cast<int>(g_slots.size()) == kCacheSlots) {
    if (g_slots.front()->changed) writeSlot(*g_slots.front());
    if (g_lastOpened == g_slots.front().get()) g_lastOpened = nullptr;
    g_slots.erase(g_slots.begin());
  }
  g_slots.push_back(std::make_unique<cIniCacheSlot>());
  cIniCacheSlot* slot = g_slots.back().get();
  slot->name = file;
  loadSlot(*slot);
  return g_lastOpened = slot;
}

void toUtf16Locked(cIniCacheSlot& slot) {
  if (slot.utf16) return;
  slot.text16.clear();
  slot.text16.push_back(kBom);
  slot.text16 += widen<char16_t>(slot.text8);
  slot.text8.clear();
  slot.utf16 = true;
  slot.sections.clear();
}

// ---- finding ----

template <typename C>
int textStart(const std::basic_string<C>&) { return sizeof(C) == 1 ? 0 : 1; }

std::string lowerName(const char* name) {
  std::string out(name);
  for (char& c : out) c = strLowerAscii(c);
  return out;
}

template <typename C>
cIniCacheSlot::Section& sectionOf(cIniCacheSlot& slot, const std::basic_string<C>& text, const char* name) {
  auto [it, added] = slot.sections.try_emplace(lowerName(name));
  if (added) it->second.position = scanSection(text, textStart(text), name);
  return it->second;
}

template <typename C>
int findSection(cIniCacheSlot& slot, const std::basic_string<C>& text, const char* name) {
  return sectionOf(slot, text, name).position;
}

// A key findKey matches only on the line that spells it before the "=": one of some characters,
// no blank, "=" or line end among them.
bool indexable(const char* key) {
  for (const char* c = key; *c; ++c)
    if (*c == '=' || *c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') return false;
  return *key != '\0';
}

// Every key line of the section from pos, as findKey reads them: the text before the line's
// first "=" without the spaces and tabs at its end, in lower case, and the value position.
template <typename C>
void readKeys(cIniCacheSlot::Section& section, const std::basic_string<C>& text, int pos) {
  const int size = static_cast<int>(text.size());
  for (pos = skipBlanks(text, pos); pos < size; pos = nextLine(text, pos)) {
    if (text[pos] == C('[')) return;
    int p = pos;
    while (p < size && text[p] != C('=') && !isLineEnd(text[p])) ++p;
    if (p >= size || text[p] != C('=')) continue;
    int end = p;
    while (end > pos && (text[end - 1] == C(' ') || text[end - 1] == C('\t'))) --end;
    std::string key;
    bool byteWide = true;
    for (int i = pos; i < end && byteWide; ++i) {
      byteWide = unit16(text[i]) <= 0xFF;
      key.push_back(strLowerAscii(static_cast<char>(unit16(text[i]) & 0xFF)));
    }
    if (!byteWide) continue;  // no key of 8-bit characters spells it
    while (p < size && (text[p] == C('=') || text[p] == C(' ') || text[p] == C('\t'))) ++p;
    section.keys.try_emplace(std::move(key), p);
  }
}

// The position of key's value: in section, or among the lines before the first header when
// section is null or empty; -1 when missing.
template <typename C>
int findValue(cIniCacheSlot& slot, const std::basic_string<C>& text, const char* section, const char* key) {
  if (!usable(section)) return findKey(text, textStart(text), key);
  cIniCacheSlot::Section& found = sectionOf(slot, text, section);
  if (found.position < 0) return -1;
  if (!indexable(key)) return findKey(text, endOfLine(text, found.position), key);
  if (!found.keysRead) {
    readKeys(found, text, endOfLine(text, found.position));
    found.keysRead = true;
  }
  auto it = found.keys.find(lowerName(key));
  return it == found.keys.end() ? -1 : it->second;
}

// Calls action with the slot's current text, whichever its form.
template <typename Action>
auto withText(cIniCacheSlot& slot, Action action) {
  return slot.utf16 ? action(slot.text16) : action(slot.text8);
}

// The value at position up to its line end, one leading double quote skipped, cut to limit; a
// cut is logged once per file, section and key.
template <typename C>
std::basic_string_view<C> valueAt(const cIniCacheSlot& slot, const std::basic_string<C>& text, int position, int limit,
                                  const char* section, const char* key) {
  if (position < static_cast<int>(text.size()) && text[position] == C('"')) ++position;
  int end = endOfLine(text, position);
  if (end - position > limit) {
    const std::string where = slot.name + " [" + (section ? section : "") + "] " + key;
    if (g_reportedCuts.insert(where).second)
      logPrintf("Ini value of %d characters cut to %d: %s\n", end - position, limit, where.c_str());
    end = position + limit;
  }
  return std::basic_string_view<C>(text).substr(position, end - position);
}

const char* readString(cIniCacheSlot& slot, const char* section, const char* key) {
  return withText(slot, [&](auto& text) -> const char* {
    int position = findValue(slot, text, section, key);
    if (position < 0) return nullptr;
    auto value = valueAt(slot, text, position, kBufferBytes - 1, section, key);
    char* out = nextBuffer().text;
    for (size_t i = 0; i < value.size(); ++i) out[i] = static_cast<char>(unit16(value[i]) & 0xFF);
    out[value.size()] = 0;
    return out;
  });
}

const char16_t* readStringW(cIniCacheSlot& slot, const char* section, const char* key) {
  return withText(slot, [&](auto& text) -> const char16_t* {
    int position = findValue(slot, text, section, key);
    if (position < 0) return nullptr;
    auto value = valueAt(slot, text, position, kBufferBytes / 2 - 1, section, key);
    char16_t* out = nextBuffer().wide;
    for (size_t i = 0; i < value.size(); ++i) out[i] = unit16(value[i]);
    out[value.size()] = 0;
    return out;
  });
}

i32 parseInt(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  i64 value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > 0x80000000LL) value = 0x80000000LL;
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<i32>(value);
}

// ---- writing ----

// text cut so that a line of fixed further characters stays within kLineMax.
template <typename C>
std::basic_string<C> cutForLine(const std::basic_string<C>& text, size_t fixed) {
  size_t room = fixed >= static_cast<size_t>(kLineMax) ? 0 : kLineMax - fixed;
  return text.size() > room ? text.substr(0, room) : text;
}

template <typename C>
void setKey(cIniCacheSlot& slot, std::basic_string<C>& text, const char* section, const char* key,
            const std::basic_string<C>& value) {
  const std::basic_string<C> lineEnd = widen<C>("\r\n");
  int start = textStart(text);
  int position = findSection(slot, text, section);
  if (position < 0) {
    endLastLine(text, start);
    std::string header = "[";
    header += section;
    header += "]\r\n";
    text += widen<C>(header);
    slot.sections.clear();
    position = findSection(slot, text, section);
    if (position < 0) return;
  }
  int valuePosition = findKey(text, endOfLine(text, position), key);
  if (valuePosition >= 0) {
    int end = nextLine(text, valuePosition);
    text.replace(valuePosition, end - valuePosition, cutForLine(value, 2) + lineEnd);
  } else {
    std::basic_string<C> name = widen<C>(key);
    std::basic_string<C> line = name + C('=') + cutForLine(value, name.size() + 3) + lineEnd;
    int insert = nextLine(text, position);
    if (insert >= static_cast<int>(text.size())) {
      endLastLine(text, start);
      insert = static_cast<int>(text.size());
    }
    text.insert(insert, line);
  }
  saveSlot(slot);
}

void setStringW(cIniCacheSlot& slot, const char* section, const char* key, const std::u16string& value) {
  toUtf16Locked(slot);
  setKey(slot, slot.text16, section, key, value);
}

void setString(cIniCacheSlot& slot, const char* section, const char* key, const char* value) {
  if (slot.utf16) setStringW(slot, section, key, widen<char16_t>(value));
  else setKey(slot, slot.text8, section, key, std::string(value));
}

bool writable(const char* file, const char* section, const char* key, const void* value) {
  return usable(file) && usable(section) && usable(key) && value;
}

template <typename C>
void deleteSection(cIniCacheSlot& slot, std::basic_string<C>& text, const char* section) {
  int position = findSection(slot, text, section);
  if (position < 0) return;
  int size = static_cast<int>(text.size());
  int end = nextLine(text, position);
  while (end < size && text[end] != C('[')) end = nextLine(text, end);
  int begin = position - static_cast<int>(std::char_traits<char>::length(section)) - 2;
  text.erase(begin, end - begin);
  saveSlot(slot);
}

template <typename C>
void listSections(const std::basic_string<C>& text, char* buffer, int size) {
  int used = 0;
  int length = static_cast<int>(text.size());
  for (int pos = skipBlanks(text, textStart(text)); pos < length; pos = nextLine(text, pos)) {
    if (text[pos] != C('[')) continue;
    int end = pos + 1;
    while (end < length && text[end] != C(']') && !isLineEnd(text[end])) ++end;
    int n = end - pos - 1;
    if (used + n + 2 > size) break;
    for (int i = 0; i < n; ++i) buffer[used + i] = static_cast<char>(text[pos + 1 + i] & 0xFF);
    buffer[used + n] = 0;
    used += n + 1;
  }
  buffer[used] = 0;
}

const char16_t kEmpty16[1] = {0};

}  // namespace

cIniCacheSlot* iniOpen(const char* file) {
  if (!usable(file)) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  return openLocked(file);
}

const char* iniGetString(const char* file, const char* section, const char* key, const char* def) {
  if (!usable(file) || !usable(key)) return def;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  const char* value = readString(*openLocked(file), section, key);
  return value ? value : def;
}

i32 iniGetInt(const char* file, const char* section, const char* key, i32 def) {
  if (!usable(file) || !usable(key)) return def;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  const char* value = readString(*openLocked(file), section, key);
  return value ? parseInt(value) : def;
}

float iniGetFloat(const char* file, const char* section, const char* key, float def) {
  if (!usable(file) || !usable(key)) return def;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  const char* value = readString(*openLocked(file), section, key);
  return value ? static_cast<float>(std::strtod(value, nullptr)) : def;
}

const wchar16* iniGetStringW(const char* file, const char* section, const char* key, const wchar16* def) {
  if (!usable(file) || !usable(key)) return def;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  const wchar16* value = readStringW(*openLocked(file), section, key);
  return value ? value : def;
}

const wchar16* iniGetKeyW(const char* file, const char* key) { return iniGetStringW(file, nullptr, key, kEmpty16); }

const wchar16* iniGetTranslated(const char* file, const char* section, const char* key) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  const wchar16* value = iniGetStringW(file, section, key, kEmpty16);
  if (value[0] != u'#') return value;
  std::string name;
  for (int n = 0; value[n]; ++n) name += static_cast<char>(value[n] & 0xFF);
  return iniGetKeyW(kTranslationFile, name.c_str());
}

void iniSetString(const char* file, const char* section, const char* key, const char* value) {
  if (!writable(file, section, key, value)) return;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  setString(*openLocked(file), section, key, value);
}

void iniSetStringW(const char* file, const char* section, const char* key, const wchar16* value) {
  if (!writable(file, section, key, value)) return;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  setStringW(*openLocked(file), section, key, std::u16string(value));
}

void iniSetInt(const char* file, const char* section, const char* key, i32 value) {
  char* text = nextBuffer().text;
  std::snprintf(text, kBufferBytes, "%d", value);
  iniSetString(file, section, key, text);
}

void iniSetFloat(const char* file, const char* section, const char* key, float value) {
  char* text = nextBuffer().text;
  std::snprintf(text, kBufferBytes, "%f", static_cast<double>(value));
  iniSetString(file, section, key, text);
}

void iniGetSections(const char* file, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  buffer[0] = 0;
  if (!usable(file)) return;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  withText(*openLocked(file), [&](auto& text) { listSections(text, buffer, size); });
}

void iniDeleteSection(const char* file, const char* section) {
  if (!usable(file) || !usable(section)) return;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  cIniCacheSlot& slot = *openLocked(file);
  withText(slot, [&](auto& text) { deleteSection(slot, text, section); });
}

void iniFreeAll() {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  flushChanged();
  g_lastOpened = nullptr;
  g_slots.clear();
}

void iniForget(const char* file) {
  if (!usable(file)) return;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  std::erase_if(g_slots, [file](const std::unique_ptr<cIniCacheSlot>& slot) {
    const bool forget = pathCompare(slot->name.c_str(), file) == 0;
    if (forget && slot.get() == g_lastOpened) g_lastOpened = nullptr;
    return forget;
  });
}

void iniBeginSaveScope() {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  ++g_saveScopes;
}

void iniEndSaveScope() {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (g_saveScopes == 0) return;
  if (--g_saveScopes == 0) flushChanged();
}

void iniToUtf16(cIniCacheSlot* slot) {
  if (!slot) return;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  toUtf16Locked(*slot);
}
