/*
 * Writes notes about content files to the log, dropping repeats. The joined file, section and key
 * text is the identity of a note; the message is not part of it, so a second, different message
 * for the same place is dropped.
 */
#include "game/core/debug/file_notes.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "engine/sys/log.h"

namespace {

std::mutex gNotesLock;
// Once set it stays set, which keeps the closing line from being logged again.
bool gNotesFull = false;

std::set<std::string>& Noted() {
  static std::set<std::string>* noted = new std::set<std::string>();  // never destroyed: exit may still log
  return *noted;
}

std::string Where(const char* file, const char* section, const char* key) {
  std::string where = file != nullptr ? file : "";
  if (section != nullptr && section[0] != '\0') where += std::string(" [") + section + "]";
  if (key != nullptr && key[0] != '\0') where += std::string(" ") + key;
  return where;
}

}  // namespace

bool LogFileNoteOnce(const char* file, const char* section, const char* key, const char* format, ...) {
  const std::string where = Where(file, section, key);
  {
    std::lock_guard<std::mutex> guard(gNotesLock);
    std::set<std::string>& noted = Noted();
    if (gNotesFull || noted.count(where) != 0) return false;
    // With 1000 places stored, the next new one produces the closing line instead of its own note.
    if (noted.size() == size_t(kMaxFileNotes)) {
      gNotesFull = true;
      logPrintf("%d notes about content files written; further ones are left out\n", kMaxFileNotes);
      return false;
    }
    noted.insert(where);
  }
  // Longer messages are cut to 511 characters.
  char text[512];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  logPrintf("%s: %s\n", where.c_str(), text);
  return true;
}
