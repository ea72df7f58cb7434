/*
 * Looks up display texts, preferring the "_CASE" variant of a key. A missing file name, key or
 * text gives an empty string, so callers never receive null.
 */
#include "game/core/util/translate.h"

#include <cstring>

#include "engine/sys/ini.h"
#include "game/core/util/fixed_string.h"

namespace {
constexpr const char* kTranslationFile = "data/translation.ini";
// 94 key characters, the 5 of "_CASE" and a terminator make up the 100 of the composed string.
constexpr i32 kKeyMax = 94;
const wchar16 kEmpty[1] = {0};
}  // namespace

const wchar16* Translate(const char* key) { return TranslateIn(kTranslationFile, key); }

const wchar16* TranslateIn(const char* file, const char* key) {
  if (file == nullptr || key == nullptr) return kEmpty;
  // A key too long for the composed buffer has no "_CASE" variant.
  if (std::strlen(key) <= size_t(kKeyMax)) {
    cFixedString<100> cased;
    cased.AppendFormat("%s_CASE", key);
    const wchar16* text = iniGetKeyW(file, cased.Text());
    if (text != nullptr && text[0] != 0) return text;
  }
  const wchar16* text = iniGetKeyW(file, key);
  return text != nullptr ? text : kEmpty;
}
