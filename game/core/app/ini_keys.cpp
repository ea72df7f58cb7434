/*
 * Stores points, colours and single values as separate integer or float entries of an ini file.
 * The prefixed functions build their key with composeKey and pass it straight to the ini layer; no
 * state is kept between calls.
 */
#include "game/core/app/ini_keys.h"

#include <string>

#include "engine/sys/ini.h"

namespace {

// A null prefix or suffix counts as empty; "pos" and "x" give "posx".
std::string composeKey(const char* prefix, const char* suffix) {
  std::string key = prefix ? prefix : "";
  if (suffix) key += suffix;
  return key;
}

}  // namespace

// Takes two complete keys, unlike IniWritePoint, which appends "x" and "y" to a prefix.
Point IniReadPoint(const char* file, const char* section, const char* keyX, const char* keyY) {
  return Point{iniGetInt(file, section, keyX, 0), iniGetInt(file, section, keyY, 0)};
}

i32 IniReadIntKey(const char* prefix, const char* file, const char* section, const char* suffix) {
  // The temporary string lives until the end of the whole statement, so the pointer stays valid
  // during the call.
  return iniGetInt(file, section, composeKey(prefix, suffix).c_str(), 0);
}

f32 IniReadFloatKey(const char* prefix, const char* file, const char* section, const char* suffix) {
  return iniGetFloat(file, section, composeKey(prefix, suffix).c_str(), 0.0f);
}

void IniWriteIntKey(const char* prefix, const char* file, const char* section, const char* suffix, i32 value) {
  iniSetInt(file, section, composeKey(prefix, suffix).c_str(), value);
}

void IniWriteFloatKey(const char* prefix, const char* file, const char* section, const char* suffix, f32 value) {
  iniSetFloat(file, section, composeKey(prefix, suffix).c_str(), value);
}

void IniWritePoint(const char* prefix, const char* file, const char* section, const Point& point) {
  iniSetInt(file, section, composeKey(prefix, "x").c_str(), point.x);
  iniSetInt(file, section, composeKey(prefix, "y").c_str(), point.y);
}

void IniWriteColor(const char* file, const char* section, u32 colour) {
  // 0x80FF4020 is written as r 255, g 64, b 32, a 128. The colour is unsigned, so the shift by 24
  // needs no mask.
  iniSetInt(file, section, "r", i32((colour >> 16) & 0xFF));
  iniSetInt(file, section, "g", i32((colour >> 8) & 0xFF));
  iniSetInt(file, section, "b", i32(colour & 0xFF));
  iniSetInt(file, section, "a", i32(colour >> 24));
}
