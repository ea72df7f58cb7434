/*
 * Splits a file name pattern into the text before the number, the text after it, and the number's
 * width and padding; Format joins them again. With "a%03d.tga" frame 7 becomes "a007.tga". Use the
 * fields only after Parse has returned true, since a failed parse can leave them partly filled.
 */
#include "game/ui/menu/logo_frame_name.h"

#include <cstdio>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool cLogoFrameName::Parse(const std::string& pattern) {
  prefix.clear();
  suffix.clear();
  zeroPad = false;
  width = 0;
  bool converted = false;
  const size_t n = pattern.size();
  for (size_t i = 0; i < n; ++i) {
    std::string& out = converted ? suffix : prefix;
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (converted) return false;
    size_t j = i + 1;
    if (j < n && pattern[j] == '0') {
      zeroPad = true;
      ++j;
    }
    // Up to three digits are read so that a width of three, as in "%123d", is noticed and refused
    // below; "%00d" fails on its second zero.
    const size_t digits = j;
    while (j < n && isDigit(pattern[j]) && j - digits < 3) width = width * 10 + (pattern[j++] - '0');
    if (j - digits > 2 || (j > digits && pattern[digits] == '0')) return false;
    if (j >= n || (pattern[j] != 'd' && pattern[j] != 'i')) return false;
    converted = true;
    i = j;
  }
  return converted;
}

std::string cLogoFrameName::Format(i32 frame) const {
  char number[128];
  std::snprintf(number, sizeof number, zeroPad ? "%0*d" : "%*d", static_cast<int>(width), static_cast<int>(frame));
  return prefix + number + suffix;
}
