/*
 * Feeds seeded pseudo-random bytes to the ini, pack and inflate code and checks what must still
 * hold. The ini functions must read back a value just written into the noise, the inflater must
 * report size 0, and the pack reader only has to come through. The seeds are fixed, so a failing
 * one can be repeated.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/mem.h"
#include "engine/sys/pack.h"
#include "support/pack_image.h"
#include "support/temp_dir.h"

namespace {

// Deterministic noise made of the characters the readers care about, plus any byte.
std::string noise(unsigned seed, size_t size) {
  static const char kAlphabet[] = "[]=\" \t\r\nab\\/#z.\xFF\xFE";
  std::string out;
  unsigned state = seed * 2654435761u + 1;
  for (size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    // Uses the higher bits because the low bits of such a generator repeat after short periods.
    unsigned pick = (state >> 16) & 0x7FFF;
    // One pick in four becomes an arbitrary byte, the rest index the alphabet without its closing
    // zero: pick 8 gives byte 1, pick 5 gives the tab.
    out += pick % 4 == 0 ? static_cast<char>(pick >> 3) : kAlphabet[pick % (sizeof kAlphabet - 1)];
  }
  return out;
}

// Every reader survives malformed input; the sanitizer build checks the memory accesses.
TEST(BadContent, NoiseNeverBreaksTheIniReaderOrWriter) {
  testsupport::TempDir dir;
  iniFreeAll();
  for (unsigned seed = 0; seed < 60; ++seed) {
    std::string file = dir.write("n" + std::to_string(seed) + ".ini", noise(seed, 50 + seed * 7));
    iniGetString(file.c_str(), "a", "b", "");
    iniGetStringW(file.c_str(), nullptr, "a", u"");
    iniGetTranslated(file.c_str(), "a", "b");
    char sections[64];
    iniGetSections(file.c_str(), sections, sizeof sections);
    iniSetString(file.c_str(), "a", "b", "value");
    EXPECT_STREQ(iniGetString(file.c_str(), "a", "b", ""), "value") << seed;
    iniDeleteSection(file.c_str(), "a");
    iniSetStringW(file.c_str(), "z", "b", u"wide");
    EXPECT_EQ(std::u16string(iniGetStringW(file.c_str(), "z", "b", u"")), u"wide") << seed;
  }
  iniFreeAll();
}

TEST(BadContent, NoiseNeverBreaksThePackOrTheInflater) {
  testsupport::TempDir dir;
  for (unsigned seed = 0; seed < 60; ++seed) {
    packFree();
    // The first byte cycles through 0, 1 and 2, so the noise is tried behind each of them.
    std::string bytes = std::string(1, static_cast<char>(seed % 3)) + noise(seed, 20 + seed * 11);
    packOpen(dir.write("n.pak", bytes).c_str());
    for (const char* name : {"a", "b", "ab", "z"}) {
      u8* data = nullptr;
      packReadEntry(name, &data);
      memFree(data);
    }
    std::string zz = testsupport::zzBytes("payload");
    // The first 16 bytes, including the size field, stay valid, so the noise reaches the
    // decompression itself.
    zz.replace(16, std::string::npos, noise(seed, 30));
    u8* out = nullptr;
    EXPECT_EQ(fileInflateZz(reinterpret_cast<const u8*>(zz.data()), static_cast<int>(zz.size()), &out), 0);
    memFree(out);
  }
  packFree();
}

}  // namespace
