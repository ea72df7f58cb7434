#pragma once
// The user folder ($XDG_DATA_HOME/<name>) and its files profile.ini, profgame.ini and scores.ini.
// User files are opened by absolute path; the current folder is never changed.
#include "engine/sys/types.h"

void sysCreateUserFolder();
// The user folder as an absolute 8-bit (UTF-8) path without a trailing slash.
const char* sysUserFolder();
// The same as UTF-16, at most size - 1 characters.
void sysGetUserFolder(wchar16* out, int size);

const char* userIniGetString(const char* file, const char* section, const char* key, const char* def);
const wchar16* userIniGetStringW(const char* file, const char* section, const char* key, const wchar16* def);
i32 userIniGetInt(const char* file, const char* section, const char* key, i32 def);
void userIniSetString(const char* file, const char* section, const char* key, const char* value);
void userIniSetStringW(const char* file, const char* section, const char* key, const wchar16* value);
void userIniSetInt(const char* file, const char* section, const char* key, i32 value);
void userIniSetFloat(const char* file, const char* section, const char* key, float value);

void profGetInt(const char* group, const char* key, i32* out, i32 min, i32 max, i32 def);
void profGetFloat(const char* group, const char* key, float* out, float min, float max, float def);
void profSetInt(const char* group, const char* key, i32 value);
void profSetFloat(const char* group, const char* key, float value);
void profSetString(const char* group, const char* key, const char* text);
// A profile.ini that cannot be read, or that holds bytes but no section the ini reader can
// find, is moved aside to profile.ini.bad (replacing an older one) and logged: the players then
// start from their defaults in a new file, and nothing they had is lost. A missing or empty
// file is no fault. True when the file was moved.
bool profSetAsideUnreadable();
bool profSelectPlayer(const char* name);
void profDeletePlayer(const char* name);
const char* profCurrentPlayer();

i32 profGameGetInt(const char* section, const char* key, i32* out);
void profGameGetString(const char* section, const char* key, char* out, int size);
void profGameSetInt(const char* section, const char* key, i32 value);
void profGameSetString(const char* section, const char* key, const char* text);

i32 scoresGetInt(const char* section, const char* key, i32* out);
void scoresGetStringW(const char* section, const char* key, wchar16* out, int size);
void scoresSetInt(const char* section, const char* key, i32 value);
void scoresSetStringW(const char* section, const char* key, const wchar16* text);

// The folder name rule: every character that is not an ASCII letter or digit becomes a space.
void userFolderName(const char* configured, char* out, size_t size);
// Uses folder (absolute) as the user folder from now on, creating it when missing (tests, tools).
void sysUseUserFolder(const char* folder);
