#pragma once
// The file layer: C stream wrappers and fileReadAll (pack first, then disk, ".zz" inflated).
// Content names may use "\" or "/" and any letter case; they resolve on disk ignoring case.
#include <cstdio>
#include <string>

#include "engine/sys/types.h"

enum FileMode : int { kFileRead = 1, kFileWrite = 2, kFileAppend = 4, kFileUpdate = 0 };

std::FILE* fileOpen(const char* name, int mode);
int fileClose(std::FILE* stream);
int fileSeek(std::FILE* stream, long offset);
long fileSize(std::FILE* stream);
size_t fileRead(std::FILE* stream, void* buffer, size_t n);
size_t fileWrite(std::FILE* stream, const void* buffer, size_t n);
size_t fileWriteAll(const char* name, const void* buffer, size_t n);
// Writes a temporary file beside name, flushes it and renames it over name (a symbolic link is
// followed: its target is replaced and the link stays). False on any failure, with the cause in
// *problem when asked.
bool fileSaveSafe(const char* name, const void* buffer, size_t n, std::string* problem = nullptr);
bool fileExists(const char* name);

// Reads a whole content file; 0 and a null buffer when nothing was read. Free with memFree.
int fileReadAll(const char* name, u8** out);
// Inflates a ".zz" image; 0 and a null buffer when the header or the stream is bad.
int fileInflateZz(const u8* source, int size, u8** out);
void fileDBGOut();
