/*
 * Moves the weather settings between the object and two stores: named keys in one section of an
 * ini file, and a fixed run of 32-bit values in a binary stream. The readers and writers share
 * nothing but the fields, so each pair has to stay in step: the same key names on the text side,
 * the same order and types on the binary side.
 */
#include "game/fx/weather/weather_settings.h"

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"

namespace Fx {

void cWeatherSettings::ReadIni(const char* file, const char* section) {
  maxRate = iniGetInt(file, section, "maxRate", 0);
  // Zero stands for "not given", so a written "maxRate=0" also reads as 150 and cannot turn the
  // rain off.
  if (maxRate == 0) maxRate = kDefaultMaxRate;
  fadePeriod = iniGetFloat(file, section, "fadePeriod", 0.0f);
  if (fadePeriod == 0.0f) fadePeriod = kDefaultFadePeriod;
  darkOpacity = iniGetInt(file, section, "darkOpacity", 0);
  if (darkOpacity == 0) darkOpacity = kDefaultDarkOpacity;
  // The three times have no fallback: a missing key leaves 0.
  period = iniGetInt(file, section, "period", 0);
  startPeriodMin = iniGetInt(file, section, "startPeriodMin", 0);
  startPeriodMax = iniGetInt(file, section, "startPeriodMax", 0);
}

bool cWeatherSettings::ReadBinary(cBinaryStream& s) {
  s.ReadI32(maxRate);
  s.ReadF32(fadePeriod);
  s.ReadI32(darkOpacity);
  s.ReadI32(period);
  s.ReadI32(startPeriodMin);
  s.ReadI32(startPeriodMax);
  // Failure is asked for once, after all the reads; after false the fields are not to be relied
  // on.
  return !s.ReadFailed();
}

void cWeatherSettings::WriteIni(const char* file, const char* section) const {
  iniSetInt(file, section, "maxRate", maxRate);
  iniSetFloat(file, section, "fadePeriod", fadePeriod);
  iniSetInt(file, section, "darkOpacity", darkOpacity);
  iniSetInt(file, section, "period", period);
  iniSetInt(file, section, "startPeriodMin", startPeriodMin);
  iniSetInt(file, section, "startPeriodMax", startPeriodMax);
}

void cWeatherSettings::WriteBinary(cBinaryStream& s) const {
  s.WriteI32(maxRate);
  s.WriteF32(fadePeriod);
  s.WriteI32(darkOpacity);
  s.WriteI32(period);
  s.WriteI32(startPeriodMin);
  s.WriteI32(startPeriodMax);
}

}  // namespace Fx
