#pragma once
// The six settings that rain and snow share: their map.ini keys (with the defaults of a missing or
// 0 key) and their block of a map.bin record (no defaults).
#include "engine/sys/types.h"

class cBinaryStream;

namespace Fx {

struct cWeatherSettings {
  static constexpr i32 kDefaultMaxRate = 150;
  static constexpr f32 kDefaultFadePeriod = 0.33f;
  static constexpr i32 kDefaultDarkOpacity = 30;

  i32 maxRate = 0;       // drops per second at full rain
  f32 fadePeriod = 0.0f;  // each fade as a fraction of the period
  i32 darkOpacity = 0;    // alpha of the black overlay at full strength
  i32 period = 0;         // one rain or snow, ms
  i32 startPeriodMin = 0;  // the wait before it, ms
  i32 startPeriodMax = 0;

  void ReadIni(const char* file, const char* section);
  bool ReadBinary(cBinaryStream& stream);
  void WriteIni(const char* file, const char* section) const;
  void WriteBinary(cBinaryStream& stream) const;
};

}  // namespace Fx
