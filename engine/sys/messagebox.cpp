#include <string>

#include "engine/sys/sys.h"
#include "platform/messagebox.h"

namespace {

// 8-bit engine text widened byte by byte (Latin-1) and cut at 1023 characters, as UTF-8.
std::string widenCut(const char* text) {
  std::string out;
  if (!text) return out;
  for (int n = 0; text[n] && n < 1023; ++n) {
    auto c = static_cast<unsigned char>(text[n]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

int sysMessageBox(const char* text, const char* caption, u32 flags) {
  return plat::messageBox(widenCut(text).c_str(), widenCut(caption).c_str(), flags);
}
