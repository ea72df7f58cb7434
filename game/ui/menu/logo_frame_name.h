#pragma once
// The file name pattern of a logo's frame sequence: one integer conversion ("%d" or "%i", with
// an optional 0 flag and a width of at most two digits) and any number of "%%". Formatted by our
// own code; any other pattern is not one.
#include <string>

#include "engine/sys/types.h"

struct cLogoFrameName {
  // False when the text is not such a pattern.
  bool Parse(const std::string& pattern);
  // The name of a frame number.
  std::string Format(i32 frame) const;

  std::string prefix, suffix;  // "%%" already turned into "%"
  bool zeroPad = false;
  i32 width = 0;
};
