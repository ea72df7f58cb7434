/*
 * Stores settings, player profiles and scores as ini files in one per-user folder. That folder is
 * worked out from game.ini on first use, or set by sysCreateUserFolder or sysUseUserFolder, and
 * the file accessors build their path from it through userPath. Profile values live in a section
 * named after the current player, so profSelectPlayer must come before the profGet and profSet
 * calls; without a player they do nothing. The accessors copy shared state under the lock and
 * release it before they call the ini layer.
 */
#include "engine/sys/user.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "engine/sys/str.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

const char* const kProfile = "profile.ini";
const char* const kProfGame = "profgame.ini";
const char* const kScores = "scores.ini";

// The folder and the current player belong to the main thread; the lock only keeps a stray
// reader from seeing a half-written text.
std::mutex g_lock;
std::string g_folder;
bool g_folderKnown = false;
// Empty means no player is selected; otherwise it is also the section name in profile.ini.
std::string g_player;

// Independent of the C locale, so bytes from 0x80 up never count as letters.
bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string computeFolder() {
  const char* configured = iniGetString("game.ini", "main", "path", "");
  // An absent or empty "path" falls back to the program's "name".
  if (!configured || !*configured) configured = iniGetString("game.ini", "main", "name", "");
  // userFolderName maps character for character, so this length holds the whole result.
  std::string name(configured ? std::strlen(configured) + 1 : 1, '\0');
  userFolderName(configured, name.data(), name.size());
  name.resize(std::strlen(name.c_str()));
  std::string folder = plat::fsUserDataFolder();
  // With neither key set, the user data folder itself is used.
  if (!name.empty()) folder += "/" + name;
  return folder;
}

// The caller must hold g_lock; it is not recursive, so this function cannot take it itself. The
// result is kept, so later changes to game.ini do not move the folder.
const std::string& folderLocked() {
  if (!g_folderKnown) {
    g_folder = computeFolder();
    g_folderKnown = true;
  }
  return g_folder;
}

// The absolute path of a file in the user folder: the ini cache keys user files by it.
std::string userPath(const char* file) {
  std::lock_guard<std::mutex> guard(g_lock);
  return folderLocked() + "/" + (file ? file : "");
}

// Returns a copy, so callers can go on using the name after the lock is released.
std::string currentPlayer() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_player;
}

// Group "snd" and key "vol" give "snd_vol"; a null key gives "snd", a null group "_vol".
std::string profileKey(const char* group, const char* key) {
  std::string full = group ? group : "";
  if (key) full += std::string("_") + key;
  return full;
}

// Why the ini reader takes nothing from the file: it cannot be read, or no section is found in
// its text; empty for a readable file, one never written (missing) or an empty one.
std::string unreadableCause(const std::string& path) {
  std::string problem = plat::fsReadableFileProblem(path);
  // These texts must match those of fsReadableFileProblem exactly; if they drifted apart, a
  // profile not yet written would count as unreadable.
  if (problem == "file not found" || problem == "file is empty") return {};
  if (!problem.empty()) return problem;
  std::vector<char> names(64 * 1024, '\0');
  iniGetSections(path.c_str(), names.data(), static_cast<int>(names.size()));
  return names[0] == '\0' ? "no section found" : "";
}

// size counts characters including the terminator. Null text gives an empty result.
void copyWide(wchar16* out, int size, const wchar16* text) {
  if (!out || size <= 0) return;
  int n = 0;
  for (; text && text[n] && n < size - 1; ++n) out[n] = text[n];
  out[n] = 0;
}

}  // namespace

// Replaces every character that is not an ASCII letter or digit with a space, keeping the length:
// "Pop:3/b" becomes "Pop 3 b". Separators therefore cannot add folder levels.
void userFolderName(const char* configured, char* out, size_t size) {
  if (!out || size == 0) return;
  size_t n = 0;
  for (; configured && configured[n] && n + 1 < size; ++n) out[n] = isAsciiAlnum(configured[n]) ? configured[n] : ' ';
  out[n] = 0;
}

void sysCreateUserFolder() {
  // Computed afresh even when a folder is known, so this overrides an earlier sysUseUserFolder.
  // The disk work is done before the lock is taken.
  std::string folder = computeFolder();
  plat::fsMakeFolders(plat::fsUserDataFolder());
  plat::fsMakeFolders(folder);
  std::lock_guard<std::mutex> guard(g_lock);
  g_folder = folder;
  g_folderKnown = true;
}

// Takes the folder as given, without the cleaning of userFolderName; null or empty keeps the
// present one.
void sysUseUserFolder(const char* folder) {
  if (!folder || !*folder) return;
  plat::fsMakeFolders(folder);
  std::lock_guard<std::mutex> guard(g_lock);
  g_folder = folder;
  g_folderKnown = true;
}

// The pointer refers to the shared string, so it is good only until the folder is next set.
const char* sysUserFolder() {
  std::lock_guard<std::mutex> guard(g_lock);
  return folderLocked().c_str();
}

void sysGetUserFolder(wchar16* out, int size) { copyWide(out, size, plat::utf8ToUtf16(sysUserFolder()).c_str()); }

// ---- plain access ----

const char* userIniGetString(const char* file, const char* section, const char* key, const char* def) {
  return iniGetString(userPath(file).c_str(), section, key, def);
}

const wchar16* userIniGetStringW(const char* file, const char* section, const char* key, const wchar16* def) {
  return iniGetStringW(userPath(file).c_str(), section, key, def);
}

i32 userIniGetInt(const char* file, const char* section, const char* key, i32 def) {
  return iniGetInt(userPath(file).c_str(), section, key, def);
}

void userIniSetString(const char* file, const char* section, const char* key, const char* value) {
  iniSetString(userPath(file).c_str(), section, key, value);
}

void userIniSetStringW(const char* file, const char* section, const char* key, const wchar16* value) {
  iniSetStringW(userPath(file).c_str(), section, key, value);
}

void userIniSetInt(const char* file, const char* section, const char* key, i32 value) {
  iniSetInt(userPath(file).c_str(), section, key, value);
}

void userIniSetFloat(const char* file, const char* section, const char* key, float value) {
  iniSetFloat(userPath(file).c_str(), section, key, value);
}

// ---- profile.ini ----

void profGetInt(const char* group, const char* key, i32* out, i32 min, i32 max, i32 def) {
  std::string player = currentPlayer();
  // Without a player, out keeps its old value; not even def is stored.
  if (!out || player.empty()) return;
  std::string name = profileKey(group, key);
  // The null default tells a missing key from a stored value; an empty value is treated as missing
  // too.
  const char* text = userIniGetString(kProfile, player.c_str(), name.c_str(), nullptr);
  if (!text || !*text) {
    *out = def;
    return;
  }
  // An out-of-range value is replaced, not clamped: with 0..100 and def 80, a stored 150 gives 80.
  i32 value = userIniGetInt(kProfile, player.c_str(), name.c_str(), def);
  *out = (value < min || value > max) ? def : value;
}

void profGetFloat(const char* group, const char* key, float* out, float min, float max, float def) {
  std::string player = currentPlayer();
  if (!out || player.empty()) return;
  const char* text = userIniGetString(kProfile, player.c_str(), profileKey(group, key).c_str(), nullptr);
  if (!text || !*text) {
    *out = def;
    return;
  }
  // strtod reads a leading number and yields 0 when there is none, so "abc" gives 0 if the range
  // includes 0, else def.
  auto value = static_cast<float>(std::strtod(text, nullptr));
  // Written so that NaN, which compares false with everything, falls back too.
  *out = value >= min && value <= max ? value : def;
}

// Dropped without a message when no player is selected, as in the other profile setters.
void profSetInt(const char* group, const char* key, i32 value) {
  std::string player = currentPlayer();
  if (!player.empty()) userIniSetInt(kProfile, player.c_str(), profileKey(group, key).c_str(), value);
}

void profSetFloat(const char* group, const char* key, float value) {
  std::string player = currentPlayer();
  if (!player.empty()) userIniSetFloat(kProfile, player.c_str(), profileKey(group, key).c_str(), value);
}

void profSetString(const char* group, const char* key, const char* text) {
  std::string player = currentPlayer();
  if (!player.empty()) userIniSetString(kProfile, player.c_str(), profileKey(group, key).c_str(), text);
}

// True only when the file was moved aside. A usable file and a failed rename both return false,
// but the failure is logged.
bool profSetAsideUnreadable() {
  const std::string path = userPath(kProfile);
  const std::string cause = unreadableCause(path);
  if (cause.empty()) return false;
  const std::string kept = path + ".bad";
  // The cache is keyed by this path, so its entry has to go when the file does.
  iniForget(path.c_str());
  // On POSIX systems this replaces an earlier ".bad" file, so only the latest is kept.
  if (std::rename(path.c_str(), kept.c_str()) != 0) {
    logProblem("%s is unreadable (%s) and cannot be kept as %s (%s)\n", path.c_str(), cause.c_str(), kept.c_str(),
               std::strerror(errno));
    return false;
  }
  logProblem("%s is unreadable (%s): kept as %s; the players start from their defaults\n", path.c_str(), cause.c_str(),
             kept.c_str());
  return true;
}

bool profSelectPlayer(const char* name) {
  if (!name || !*name) return false;
  {
    // This scope ends before profSetString, which takes the same lock through currentPlayer; still
    // holding it there would deadlock.
    std::lock_guard<std::mutex> guard(g_lock);
    g_player = name;
  }
  // Writes main_name into the player's own section, so selecting "Ann" stores main_name=Ann under
  // [Ann].
  profSetString("main", "name", name);
  return true;
}

void profDeletePlayer(const char* name) {
  if (!name || !*name) return;
  // Done before locking, because userPath takes the lock itself.
  iniDeleteSection(userPath(kProfile).c_str(), name);
  std::lock_guard<std::mutex> guard(g_lock);
  // Deleting the current player, in any ASCII case, leaves none selected, so profile calls do
  // nothing until the next profSelectPlayer.
  if (strEqualNoCase(g_player.c_str(), name)) g_player.clear();
}

// The pointer is good only until the player is next changed.
const char* profCurrentPlayer() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_player.c_str();
}

// ---- profgame.ini: per-user values over game.ini ----

i32 profGameGetInt(const char* section, const char* key, i32* out) {
  // The user's value wins over game.ini, and 0 stands for a key absent from both: xs=800 in
  // game.ini with xs=1024 in profgame.ini gives 1024.
  i32 fallback = iniGetInt("game.ini", section, key, 0);
  i32 value = userIniGetInt(kProfGame, section, key, fallback);
  if (out) *out = value;
  return value;
}

void profGameGetString(const char* section, const char* key, char* out, int size) {
  if (!out || size <= 0) return;
  // Copied into a string, so the fallback does not depend on the first lookup's pointer surviving
  // the second.
  const std::string fallback = iniGetString("game.ini", section, key, "");
  strCopyN(out, userIniGetString(kProfGame, section, key, fallback.c_str()), static_cast<size_t>(size));
}

// Writes go to the user's file alone, so game.ini keeps the values used as fallback.
void profGameSetInt(const char* section, const char* key, i32 value) { userIniSetInt(kProfGame, section, key, value); }

void profGameSetString(const char* section, const char* key, const char* text) {
  userIniSetString(kProfGame, section, key, text);
}

// ---- scores.ini ----

i32 scoresGetInt(const char* section, const char* key, i32* out) {
  // A missing score reads as 0, the same as a stored 0.
  i32 value = userIniGetInt(kScores, section, key, 0);
  if (out) *out = value;
  return value;
}

void scoresGetStringW(const char* section, const char* key, wchar16* out, int size) {
  // A missing entry gives an empty text, and a long one is cut to size - 1 characters.
  copyWide(out, size, userIniGetStringW(kScores, section, key, u""));
}

void scoresSetInt(const char* section, const char* key, i32 value) { userIniSetInt(kScores, section, key, value); }

void scoresSetStringW(const char* section, const char* key, const wchar16* text) {
  userIniSetStringW(kScores, section, key, text);
}
