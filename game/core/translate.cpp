/*
 * Looks a key up in the translation file, first with _CASE appended, then as given, and falls back
 * to an empty string, so the result is not null.
 */
#include "game/core/translate.h"

#include "engine/sys/ini.h"
#include "game/core/fixed_string.h"

namespace {
constexpr const char* kTranslationFile = "data/translation.ini";
// 94 key characters, the 5 of _CASE and the terminator exactly fill the 100-character buffer.
constexpr i32 kKeyMax = 94;
const wchar16 kEmpty[1] = {0};
}  // namespace

const wchar16* Translate(const char* key) {
  if (key == nullptr) return kEmpty;
  cFixedString<100> cased;
  cased.AppendFormat("%.*s_CASE", kKeyMax, key);
  const wchar16* text = iniGetKeyW(kTranslationFile, cased.Text());
  if (text != nullptr && text[0] != 0) return text;
  text = iniGetKeyW(kTranslationFile, key);
  return text != nullptr ? text : kEmpty;
}
