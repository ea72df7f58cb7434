#pragma once
// Bounded 8-bit string helpers. Every output buffer comes with its size.
#include <string>

#include "engine/sys/types.h"

// Copies at most size - 1 characters and always terminates; nothing when a pointer is null.
void strCopyN(char* destination, const char* source, size_t size);
// Appends source behind the end of destination, cut to fit size (terminated).
void strAppend(char* destination, const char* source, size_t size);
size_t strLen(const char* text);
// ASCII letters to small letters; every other byte stays.
char strLowerAscii(char c);
// True when both texts are equal with ASCII letters compared without case (false for null).
bool strEqualNoCase(const char* a, const char* b);
// 8-bit text widened byte by byte (each byte one character), as UTF-8; at most maxChars characters.
std::string strLatin1ToUtf8(const char* text, size_t maxChars);
