#pragma once
// Ini files: a cache of the ten files used last, typed reads and writes, translated texts.
// Text results point into per-thread rotating buffers: copy a value before four further calls.
// A null or empty section reads the keys before the first header. One lock guards the cache.
#include "engine/sys/types.h"

struct cIniCacheSlot;

// The slot stays valid until ten further files have been opened or iniFreeAll runs.
cIniCacheSlot* iniOpen(const char* file);
const char* iniGetString(const char* file, const char* section, const char* key, const char* def);
i32 iniGetInt(const char* file, const char* section, const char* key, i32 def);
float iniGetFloat(const char* file, const char* section, const char* key, float def);
const wchar16* iniGetStringW(const char* file, const char* section, const char* key, const wchar16* def);
const wchar16* iniGetKeyW(const char* file, const char* key);
const wchar16* iniGetTranslated(const char* file, const char* section, const char* key);
void iniSetString(const char* file, const char* section, const char* key, const char* value);
void iniSetStringW(const char* file, const char* section, const char* key, const wchar16* value);
void iniSetInt(const char* file, const char* section, const char* key, i32 value);
void iniSetFloat(const char* file, const char* section, const char* key, float value);
void iniGetSections(const char* file, char* buffer, int size);
void iniDeleteSection(const char* file, const char* section);
// Saves the files whose changes wait for the end of a save scope, then frees every slot.
void iniFreeAll();
// Frees the file's slot without saving it: the next use reads the disk again.
void iniForget(const char* file);
// Save scopes: while one is open, a write only marks its file changed; the end of the outermost
// scope saves each changed file once. Writes outside any scope save at once. Scopes nest.
void iniBeginSaveScope();
void iniEndSaveScope();
class IniSaveScope {
public:
  IniSaveScope() { iniBeginSaveScope(); }
  ~IniSaveScope() { iniEndSaveScope(); }
  IniSaveScope(const IniSaveScope&) = delete;
  IniSaveScope& operator=(const IniSaveScope&) = delete;
};
void iniToUtf16(cIniCacheSlot* slot);
