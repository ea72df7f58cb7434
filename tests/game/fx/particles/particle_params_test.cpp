/*
 * Checks the 128-byte particle parameter file from both ends: the encoder against bytes assembled
 * by hand, the decoder against the record they describe, and the field table against the layout
 * itself. The file reader falls back to a default record when the size is wrong or the file is
 * missing. The last tests, built when the tool's path is defined, run the tool as a process and
 * look at its exit code and output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/fx/particles/particle_params.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// A record with a distinct value in every field.
cParticleParams Distinct() {
  // Every value is exact in binary and needs at most four decimals, so equality still holds after
  // std::to_string, which prints six, has turned it into text for the tool.
  cParticleParams p;
  p.emissionRate = 100;
  p.systemLifeTime = -1.0f;
  p.lifeTimeMin = 0.5f;
  p.lifeTimeMax = 2.0f;
  p.direction = 3.0f;
  p.spread = 1.5f;
  p.relative = 1;
  p.speedMin = 10.0f;
  p.speedMax = 20.0f;
  p.gravityMin = -5.0f;
  p.gravityMax = 5.0f;
  p.radialMin = -1.0f;
  p.radialMax = 1.0f;
  p.tangentialMin = 0.25f;
  p.tangentialMax = 0.75f;
  p.sizeBirth = 4.0f;
  p.sizeDeath = 0.5f;
  p.sizeVariation = 0.125f;
  p.spinBirth = 8.0f;
  p.spinDeath = -2.0f;
  p.spinVariation = 0.0625f;
  p.colourBirthRed = -1.0f;
  p.colourBirthGreen = 0.375f;
  p.colourBirthBlue = 6.0f;
  p.colourBirthAlpha = 7.0f;
  p.colourDeathRed = 9.0f;
  p.colourDeathGreen = 10.0f;
  p.colourDeathBlue = 12.0f;
  p.colourDeathAlpha = 16.0f;
  p.colourVariation = 24.0f;
  p.alphaVariation = 32.0f;
  return p;
}

// The file of Distinct(), written out by hand: offset and little-endian word.
const std::pair<int, u32> kDistinctWords[] = {
    {4, 100},         {8, 0xBF800000},  {12, 0x3F000000}, {16, 0x40000000}, {20, 0x40400000}, {24, 0x3FC00000},
    {28, 1},          {32, 0x41200000}, {36, 0x41A00000}, {40, 0xC0A00000}, {44, 0x40A00000}, {48, 0xBF800000},
    {52, 0x3F800000}, {56, 0x3E800000}, {60, 0x3F400000}, {64, 0x40800000}, {68, 0x3F000000}, {72, 0x3E000000},
    {76, 0x41000000}, {80, 0xC0000000}, {84, 0x3D800000}, {88, 0xBF800000}, {92, 0x3EC00000}, {96, 0x40C00000},
    {100, 0x40E00000}, {104, 0x41100000}, {108, 0x41200000}, {112, 0x41400000}, {116, 0x41800000},
    {120, 0x41C00000}, {124, 0x42000000},
};

std::string DistinctFile() {
  // Zeros to start with, so the first word, which no entry covers, stays zero.
  std::string bytes(kParticleFileSize, '\0');
  // Shifting gives little-endian bytes on a host of either byte order: the word 0xBF800000 at
  // offset 8 becomes 00 00 80 BF.
  for (const auto& [offset, word] : kDistinctWords)
    for (int i = 0; i < 4; ++i) bytes[size_t(offset + i)] = char((word >> (8 * i)) & 0xFF);
  return bytes;
}

TEST(ParticleParams, TheWriterGivesTheFileByteForByte) {
  // Left uninitialised, so the encoder has to write the reserved bytes as well for the comparison
  // to hold.
  u8 out[kParticleFileSize];
  EncodeParticleParams(Distinct(), out);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), sizeof out), DistinctFile());
}

TEST(ParticleParams, DecodingReadsEveryFieldAtItsOffset) {
  std::string bytes = DistinctFile();
  // The reserved first word and bytes 29-31 play no part.
  bytes[0] = bytes[1] = bytes[2] = bytes[3] = char(0xEE);
  bytes[29] = bytes[30] = bytes[31] = char(0x77);
  cParticleParams p;
  ASSERT_TRUE(DecodeParticleParams(reinterpret_cast<const u8*>(bytes.data()), kParticleFileSize, &p));
  EXPECT_EQ(p, Distinct());
}

TEST(ParticleParams, TheOffsetTableCoversTheFileOnce) {
  i32 count = 0;
  const cParticleField* fields = ParticleFields(&count);
  ASSERT_EQ(count, 31);
  // Counts, not flags: an overlap of two fields gives 2 and a gap gives 0. Thirty four-byte fields
  // and one single byte cover 121 of the 128; bytes 0-3 and 29-31 make up the rest.
  int covered[kParticleFileSize] = {};
  for (i32 i = 0; i < count; ++i) {
    const int width = fields[i].kind == ParticleFieldKind::Byte ? 1 : 4;
    for (int b = 0; b < width; ++b) ++covered[fields[i].offset + b];
  }
  for (int b = 0; b < kParticleFileSize; ++b) EXPECT_EQ(covered[b], (b < 4 || (b >= 29 && b < 32)) ? 0 : 1) << b;
}

TEST(ParticleParams, OnlyAFileOfExactly128BytesIsUsed) {
  testsupport::TempDir dir;
  const std::string full = DistinctFile();
  struct Case {
    std::string name, bytes;
    bool used;
  };
  const Case cases[] = {
      {"exact.prt", full, true},
      {"short.prt", full.substr(0, 127), false},
      {"long.prt", full + "x", false},
      {"empty.prt", "", false},
  };
  for (const Case& c : cases) {
    const cParticleParams p = ReadParticleFile(dir.write(c.name, c.bytes).c_str());
    EXPECT_EQ(p == Distinct(), c.used) << c.name;
    if (!c.used) {
      EXPECT_EQ(p, cParticleParams{}) << c.name;
    }
  }
  EXPECT_EQ(ReadParticleFile(dir.file("missing.prt").c_str()), cParticleParams{});
  EXPECT_EQ(ReadParticleFile(""), cParticleParams{});
  EXPECT_EQ(ReadParticleFile(nullptr), cParticleParams{});
  // The record starts filled, so the comparison shows that a refused size resets it to defaults
  // instead of leaving the old values.
  cParticleParams p = Distinct();
  EXPECT_FALSE(DecodeParticleParams(reinterpret_cast<const u8*>(full.data()), 129, &p));
  EXPECT_EQ(p, cParticleParams{});
}

#ifdef HV_FXGEN
// The tool turns each section of its text file into one parameter file through the writer.
TEST(ParticleTool, WritesEachSectionThroughTheRecordsWriter) {
  testsupport::TempDir dir;
  std::string text = "[distinct]\n";
  i32 count = 0;
  const cParticleField* fields = ParticleFields(&count);
  const cParticleParams want = Distinct();
  // Walking the table writes a line for every key, with the kind choosing which member pointer is
  // valid.
  for (i32 i = 0; i < count; ++i) {
    const cParticleField& f = fields[i];
    text += std::string(f.key) + "=";
    switch (f.kind) {
      case ParticleFieldKind::Int: text += std::to_string(want.*f.intField); break;
      case ParticleFieldKind::Float: text += std::to_string(want.*f.floatField); break;
      case ParticleFieldKind::Byte: text += std::to_string(want.*f.byteField); break;
    }
    text += "\n";
  }
  text += "[empty]\n";
  const std::string ini = dir.write("particles.ini", text);
  const std::string out = dir.file("out");
  const std::string command = std::string(HV_FXGEN) + " " + ini + " " + out + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(testsupport::readFile(out + "/distinct.prt"), DistinctFile());
  // A section without keys writes the default record, whose bytes are all zero.
  EXPECT_EQ(testsupport::readFile(out + "/empty.prt"), std::string(kParticleFileSize, '\0'));
}

TEST(ParticleTool, RefusesAnUnknownKey) {
  testsupport::TempDir dir;
  // The misspelt key follows a valid one, so the tool has to fail on the unknown name and not just
  // on a section with nothing usable.
  const std::string ini = dir.write("particles.ini", "[a]\nemissionRate=5\nemisionRate=6\n");
  const std::string command = std::string(HV_FXGEN) + " " + ini + " " + dir.file("out") + " 2> /dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
}
#endif

}  // namespace
