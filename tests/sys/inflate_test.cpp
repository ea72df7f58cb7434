/*
 * Checks the inflater on complete images held in memory, without files. An image has a 16-byte
 * header, whose last 8 bytes state the inflated size as text, followed by the compressed stream.
 * Tests start from a valid image and spoil one part, so the expected 0 can only come from that
 * part.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sys/file.h"
#include "engine/sys/mem.h"
#include "support/pack_image.h"

namespace {

using testsupport::text;
using testsupport::zzBytes;

int inflate(const std::string& source, std::string* result) {
  u8* out = reinterpret_cast<u8*>(1);
  int size = fileInflateZz(reinterpret_cast<const u8*>(source.data()), static_cast<int>(source.size()), &out);
  *result = text(out, size);
  if (size == 0) {
    EXPECT_EQ(out, nullptr);
  }
  memFree(out);
  return size;
}

std::string withSizeField(std::string zz, const char field[8]) {
  // Copies exactly 8 bytes, zeros included, so a field may be padded with zeros or fill all eight
  // places.
  std::memcpy(zz.data() + 8, field, 8);
  return zz;
}

TEST(Inflate, GoodStreamGivesItsBytes) {
  std::string content(5000, 'q');
  content += "end";
  std::string result;
  EXPECT_EQ(inflate(zzBytes(content), &result), 5003);
  EXPECT_EQ(result, content);
}

TEST(Inflate, SizeFieldForms) {
  std::string good = zzBytes("hello");
  // Blanks around the number and leading zeros are accepted. A sign, a trailing letter, zero, or a
  // number that differs from the real 5 bytes gives 0.
  struct Case { const char* field; int expected; } cases[] = {
      {"5\0\0\0\0\0\0\0", 5},  {"   5    ", 5},         {"00000005", 5},
      {"6\0\0\0\0\0\0\0", 0},  // lying: larger than the stream
      {"4\0\0\0\0\0\0\0", 0},  // lying: smaller than the stream
      {"0\0\0\0\0\0\0\0", 0},  {"-5\0\0\0\0\0\0", 0},  {"5x\0\0\0\0\0\0", 0},
      {"\0\0\0\0\0\0\0\0", 0}, {"99999999", 0},      {"+5\0\0\0\0\0\0", 0},
  };
  for (auto c : cases) {
    std::string result;
    EXPECT_EQ(inflate(withSizeField(good, c.field), &result), c.expected) << c.field;
    if (c.expected) {
      EXPECT_EQ(result, "hello");
    }
  }
}

TEST(Inflate, TruncatedAndBrokenStreamsReadNothing) {
  std::string good = zzBytes(std::string(300, 'a') + "tail");
  std::string result;
  // The cuts leave nothing, part of the header, the header alone, one stream byte, and all but the
  // last byte.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{16}, size_t{17}, good.size() - 1}) {
    EXPECT_EQ(inflate(good.substr(0, cut), &result), 0) << cut;
  }
  std::string broken = good;
  // Byte 20 lies four bytes into the stream, so the header stays intact.
  broken[20] ^= 0x55;
  EXPECT_EQ(inflate(broken, &result), 0);
  EXPECT_EQ(fileInflateZz(nullptr, 10, nullptr), 0);
}

}  // namespace
