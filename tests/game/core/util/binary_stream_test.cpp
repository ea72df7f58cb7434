/*
 * Pins the byte format of cBinaryStream from both sides. Writing tests send values to a file in a
 * temporary folder and compare the bytes on disk with literal images; reading tests feed bytes
 * from a file or from memory and check values, offset and failure state. Numbers are little-endian
 * and strings carry a one-byte length, with no field tags, so a reader has to repeat the writer's
 * order exactly. The refusal of long strings is tested in a child process because it involves
 * changing the current folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/core/util/binary_stream.h"
#include "support/temp_dir.h"

namespace {

// The iterator pair copies zero bytes like the others, so an image with embedded NULs is compared
// in full length.
std::vector<u8> Bytes(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

class BinaryStreamTest : public ::testing::Test {
protected:
  // Writes through a fresh stream and returns the file's bytes.
  template <class Fn>
  std::vector<u8> Written(Fn write) {
    const std::string file = folder_.file("out.bin");
    {
      // The stream lives in an inner block so that it is destroyed before the file is read back;
      // nothing calls Close here, so the image relies on the destructor.
      cBinaryStream stream;
      EXPECT_TRUE(stream.OpenWrite(file.c_str()));
      write(stream);
    }
    return Bytes(testsupport::readFile(file));
  }
  testsupport::TempDir folder_;
};

TEST_F(BinaryStreamTest, ByteImages) {
  // An empty string is the single length byte 0, with no NUL after it, while "abc" below has
  // length, characters and NUL.
  EXPECT_EQ(Written([](cBinaryStream& s) { s.WriteString(""); }), (std::vector<u8>{0}));
  EXPECT_EQ(Written([](cBinaryStream& s) { s.WriteString("abc"); }), (std::vector<u8>{3, 'a', 'b', 'c', 0}));
  // A colour is not stored like a plain u32: 0x80FF2010 gives FF 20 10 80, the low three bytes
  // from high to low and then the top byte. WriteU32 would give 10 20 FF 80.
  EXPECT_EQ(Written([](cBinaryStream& s) { s.WriteColor(0x80FF2010u); }), (std::vector<u8>{0xFF, 0x20, 0x10, 0x80}));
  // The low byte comes first: -2 is 0xFFFFFFFE and starts with FE, and 1.0f is 0x3F800000 and ends
  // with 80 3F.
  EXPECT_EQ(Written([](cBinaryStream& s) {
              s.WriteI32(-2);
              s.WriteU32(0x01020304u);
              s.WriteU8(7);
              s.WriteF32(1.0f);
            }),
            (std::vector<u8>{0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 7, 0, 0, 0x80, 0x3F}));
  // A null string leaves no byte at all, unlike "", so a reader expecting a string at that place
  // would be out of step.
  EXPECT_EQ(Written([](cBinaryStream& s) { s.WriteString(nullptr); }), (std::vector<u8>{}));
}

// The refusal is reported to gerr.log in the current folder: the write runs in a child moved there.
int WriteLongStringIn(void* folder) {
  // A different exit code for each set-up failure; the parent accepts 0 alone.
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  cBinaryStream stream;
  if (!stream.OpenWrite("long.bin")) return 3;
  stream.WriteString(std::string(200, 'q').c_str());
  return 0;
}

// A string longer than the format holds is refused whole (written empty), never cut.
TEST_F(BinaryStreamTest, LongStringsAreRefusedNotCut) {
  const int status = testsupport::runInChild(WriteLongStringIn, const_cast<char*>(folder_.path().c_str()));
  // If the child failed, its files say nothing about the stream, so the test stops here.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::vector<u8> bytes = Bytes(testsupport::readFile(folder_.file("long.bin")));
  EXPECT_EQ(bytes, (std::vector<u8>{0}));
  const std::string log = testsupport::readFile(folder_.file("gerr.log"));
  EXPECT_NE(log.find("string of 200 characters refused (at most 127)"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string(200, 'q')), std::string::npos) << "the log names the whole string";
  cBinaryStream in;
  // The refused string still occupies its place as one zero byte, so reading it yields "" and ends
  // exactly at the end of the data.
  ASSERT_TRUE(in.SetData(bytes.data(), u32(bytes.size())));
  EXPECT_EQ(std::string(in.ReadString()), "");
  EXPECT_TRUE(in.AtEnd());
}

// With no OpenWrite before them, the write calls must return without effect and must not create a
// file state.
TEST_F(BinaryStreamTest, WritesWithoutAFileAreIgnored) {
  cBinaryStream stream;
  stream.WriteString("abc");
  stream.WriteColor(1);
  EXPECT_FALSE(stream.HasFile());
}

TEST_F(BinaryStreamTest, RecordRoundTripThroughAFile) {
  const std::string file = folder_.file("record.bin");
  {
    cBinaryStream out;
    ASSERT_TRUE(out.OpenWrite(file.c_str()));
    // The reads further down repeat this sequence of types; swapping two lines on one side alone
    // would misread the record.
    out.WriteString("Barn");
    out.WriteI32(-17);
    out.WriteColor(0x11223344u);
    out.WriteString("");
    out.WriteF32(2.5f);
  }
  cBinaryStream in;
  ASSERT_TRUE(in.OpenRead(file.c_str()));
  EXPECT_STREQ(in.ReadString(), "Barn");
  i32 n = 0;
  u32 colour = 0;
  f32 f = 0;
  EXPECT_TRUE(in.ReadI32(n));
  EXPECT_TRUE(in.ReadColor(colour));
  EXPECT_STREQ(in.ReadString(), "");
  EXPECT_TRUE(in.ReadF32(f));
  EXPECT_EQ(n, -17);
  EXPECT_EQ(colour, 0x11223344u);
  EXPECT_EQ(f, 2.5f);
  EXPECT_TRUE(in.AtEnd());
  // Close drops the loaded data as well, so the size falls back to 0.
  in.Close();
  EXPECT_FALSE(in.HasData());
  EXPECT_EQ(in.Size(), 0u);
  EXPECT_FALSE(in.OpenRead(folder_.file("missing.bin").c_str()));
}

struct TruncatedCase {
  // The raw input; isString selects ReadString or ReadI32 as the read that must run out of data,
  // and what labels a failure.
  std::vector<u8> bytes;
  bool isString;
  const char* what;
};

TEST(BinaryStream, TruncatedInputEndsTheData) {
  const TruncatedCase cases[] = {
      {{5, 'a', 'b'}, true, "string shorter than its length"},
      {{3, 'a', 'b', 'c'}, true, "string without its NUL"},
      {{1, 2, 3}, false, "integer cut short"},
  };
  for (const TruncatedCase& c : cases) {
    cBinaryStream in;
    ASSERT_TRUE(in.SetData(c.bytes.data(), u32(c.bytes.size())));
    if (c.isString) {
      EXPECT_STREQ(in.ReadString(), "") << c.what;
    } else {
      // Starts at 9 so that the 0 expected below proves the failed read cleared it instead of
      // leaving it untouched.
      i32 v = 9;
      EXPECT_FALSE(in.ReadI32(v)) << c.what;
      EXPECT_EQ(v, 0) << c.what;
    }
    // A failed read gives up the rest: three bytes were there for the integer, yet afterwards not
    // even one u8 can be read.
    EXPECT_TRUE(in.AtEnd()) << c.what;
    u8 b = 1;
    EXPECT_FALSE(in.ReadU8(b)) << c.what;
  }
}

TEST(BinaryStream, NegativeLengthReadsAsEmpty) {
  // 0x80 is -128 as a signed length. Just that byte is consumed, so the offset is 1 and 'z' would
  // be read next.
  const u8 bytes[] = {0x80, 'z', 7};
  cBinaryStream in;
  ASSERT_TRUE(in.SetData(bytes, sizeof bytes));
  EXPECT_STREQ(in.ReadString(), "");
  EXPECT_EQ(in.Offset(), 1u);
}

TEST(BinaryStream, SeekIsCheckedAndClearsAFailedRead) {
  const u8 bytes[6] = {1, 0, 0, 0, 2, 0};
  cBinaryStream stream;
  stream.SetData(bytes, sizeof bytes);
  i32 value = 0;
  EXPECT_TRUE(stream.ReadI32(value));
  // Four of the six bytes are used up, and the two left are too few for an i32.
  EXPECT_FALSE(stream.ReadI32(value));
  EXPECT_TRUE(stream.ReadFailed());
  EXPECT_TRUE(stream.AtEnd());
  // 7 lies beyond the size of 6: the seek is refused and the failed state stays. An accepted seek,
  // as to 4 below, clears it.
  EXPECT_FALSE(stream.Seek(7));
  EXPECT_TRUE(stream.ReadFailed());
  EXPECT_TRUE(stream.Seek(4));
  EXPECT_FALSE(stream.ReadFailed());
  EXPECT_EQ(stream.Remaining(), 2u);
  // The size itself is a valid target and means the end of the data.
  EXPECT_TRUE(stream.Seek(6));
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadString()[0], '\0');  // nothing left: the read fails
  EXPECT_TRUE(stream.ReadFailed());
  // Fresh data also clears the failure left by the read above.
  stream.SetData(bytes, sizeof bytes);
  EXPECT_FALSE(stream.ReadFailed());
  // A stream without data behaves as one of size 0: position 0 is valid, 1 is not.
  cBinaryStream none;
  EXPECT_TRUE(none.Seek(0));
  EXPECT_FALSE(none.Seek(1));
}

}  // namespace
