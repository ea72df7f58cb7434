#pragma once
// Translated display texts from "data/translation.ini".
#include "engine/sys/types.h"

// The text of key + "_CASE", or of key itself when that is missing or empty. A key longer than
// 94 characters has no "_CASE" variant.
const wchar16* Translate(const char* key);
// The same lookup in another translation file.
const wchar16* TranslateIn(const char* file, const char* key);
