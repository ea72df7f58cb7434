/*
 * Checks the WAV and Ogg readers behind CreateSoundFile without the sound library: which names get
 * a reader, which files open, and what Read delivers. Most tests build their bytes in memory,
 * write them to a temporary folder, open the file and compare samples. Buffers usually start with
 * a value that the file does not hold, so a sample that was not written shows up. Open gives 0 on
 * success. Read returns the bytes that came from the file and fills the rest of the request with
 * zeros.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/snd/sound_file.h"
#include "snd/snd_support.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

using namespace sndtest;

// Null stands for both failures: no reader for the extension, or an Open that did not return 0.
// Tests that need the error code call CreateSoundFile themselves.
std::unique_ptr<CFileSND> openFile(const std::string& path) {
  std::unique_ptr<CFileSND> file(CreateSoundFile(path.c_str()));
  if (!file || file->Open(path.c_str()) != 0) return nullptr;
  return file;
}

std::string fixture(const char* name) { return std::string(HV_TEST_DATA) + "/snd/" + name; }

// Starts at 1 by default, so that no sample looks like the zeros used as filling.
std::vector<std::int16_t> counting(int samples, int from = 1) {
  std::vector<std::int16_t> out(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) out[static_cast<size_t>(i)] = static_cast<std::int16_t>(from + i);
  return out;
}

// Only the text after the last dot counts, in any case: a.wav.txt and a bare wav get no reader.
// None of these files exists, so choosing a reader does not touch the disk.
TEST(SoundFile, DecoderChosenByExtension) {
  struct Case { const char* name; bool made; };
  for (Case c : {Case{"a.wav", true}, Case{"a.WAV", true}, Case{"dir\\b.Ogg", true}, Case{"a.mp3", false},
                 Case{"wav", false}, Case{"a.wav.txt", false}}) {
    std::unique_ptr<CFileSND> file(CreateSoundFile(c.name));
    EXPECT_EQ(file != nullptr, c.made) << c.name;
  }
  EXPECT_EQ(CreateSoundFile(nullptr), nullptr);
}

TEST(SoundFile, LoopingWavRepeatsOnlyItsDataChunk) {
  testsupport::TempDir dir;
  // Sits right behind the data. If a loop read too far, its bytes would appear as samples of
  // 0x7F7F.
  const std::string after = chunk("LIST", std::string(64, '\x7F'));
  const std::string path =
      dir.write("loop.WAV", riff(chunk("fmt ", fmtBody(1, 1, 44100, 16)) + chunk("data", pcmBytes(counting(500))) + after));
  auto file = openFile(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->dataSize, 1000);
  EXPECT_EQ(file->format.channels, 1);
  EXPECT_EQ(file->format.avgBytesPerSec, 88200u);
  std::vector<std::int16_t> out(1250);
  // 2500 bytes are two and a half rounds of 1000, so the read position ends at 500. A single Read
  // may wrap more than once.
  EXPECT_EQ(file->Read(out.data(), 2500, true), 2500);
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], static_cast<std::int16_t>(1 + i % 500)) << i;
  EXPECT_EQ(file->position, 500);
}

// The file holds 200 bytes. The first read takes 160, the second asks for 400 and gets the last
// 40, samples 81 to 100; the other 180 samples are set to zero but not counted in the result.
TEST(SoundFile, NonLoopingReadPastTheEndZeroFills) {
  testsupport::TempDir dir;
  auto file = openFile(dir.write("end.wav", wav(2, 22050, counting(100))));
  ASSERT_TRUE(file);
  std::vector<std::int16_t> out(200, -1);
  EXPECT_EQ(file->Read(out.data(), 160, false), 160);
  EXPECT_EQ(file->Read(out.data(), 400, false), 40);
  EXPECT_EQ(out[0], 81);
  EXPECT_EQ(out[19], 100);
  for (size_t i = 20; i < 200; ++i) ASSERT_EQ(out[i], 0) << i;
  // After the end, Rewind makes the data readable from its first sample again.
  file->Rewind();
  EXPECT_EQ(file->Read(out.data(), 2, false), 2);
  EXPECT_EQ(out[0], 1);
}

TEST(SoundFile, ChunksAreWalkedWithPaddingAndInAnyOrder) {
  testsupport::TempDir dir;
  // Three bytes of body and one of padding: a reader that did not skip the padding would look for
  // the next chunk one byte too early.
  const std::string odd = chunk("junk", "abc");
  auto file = openFile(dir.write(
      "order.wav", riff(odd + chunk("data", pcmBytes(counting(8))) + chunk("fmt ", fmtBody(1, 2, 44100, 16)))));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->dataSize, 16);
  std::vector<std::int16_t> out(8);
  EXPECT_EQ(file->Read(out.data(), 16, false), 16);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[7], 8);
}

TEST(SoundFile, EmptyDataLoopsIntoSilenceInsteadOfForever) {
  testsupport::TempDir dir;
  auto file = openFile(dir.write("empty.wav", wav(1, 44100, {})));
  ASSERT_TRUE(file);
  std::vector<std::int16_t> out(64, 5);
  // A loop over no data would never fill the request, so Read must give up, return 0 and still
  // clear the buffer.
  EXPECT_EQ(file->Read(out.data(), 128, true), 0);
  for (std::int16_t s : out) ASSERT_EQ(s, 0);
}

TEST(SoundFile, BadWavFilesFail) {
  testsupport::TempDir dir;
  const std::string fmt = chunk("fmt ", fmtBody(1, 2, 44100, 16));
  const std::string data = chunk("data", pcmBytes(counting(16)));
  // The RIFF size is worked out before the bytes below are added, so it ends at the word data. The
  // chunk then claims 0x1000 = 4096 bytes, far more than the RIFF size allows.
  std::string oversized = riff(fmt + "data");
  // The length 4 is needed because the literal contains zero bytes, which would otherwise end the
  // string.
  oversized += std::string("\x00\x10\x00\x00", 4) + pcmBytes(counting(16));
  struct Case { const char* name; std::string bytes; };
  // A data chunk that goes beyond the RIFF size is refused here, while one that agrees with the
  // RIFF size but is cut off by the end of the file still plays, as a later test shows. In the
  // block size case, offset 20 is the 8-byte chunk header plus 12 bytes of body, where 2 replaces
  // the right value of 1.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not riff", "RIFX" + riff(fmt + data).substr(4)},
      {"not wave", "RIFF\x04\x00\x00\x00WAVX"},
      {"data larger than the file", riff(fmt + "data", 0) + std::string("\xFF\xFF\x00\x00", 4)},
      {"chunk larger than riff", oversized},
      {"no fmt", riff(data)},
      {"no data", riff(fmt)},
      {"short fmt", riff(chunk("fmt ", fmtBody(1, 2, 44100, 16).substr(0, 12)) + data)},
      {"float", riff(chunk("fmt ", fmtBody(3, 2, 44100, 32)) + data)},
      {"8-bit with a bad block size",
       riff(chunk("fmt ", fmtBody(1, 1, 44100, 8)).replace(20, 2, "\x02\x00", 2) + data)},
      {"a chunk before the data larger than the file",
       riff(fmt + chunk("LIST", "ab").replace(4, 4, "\x40\x00\x00\x00", 4) + data)},
      {"six channels", riff(chunk("fmt ", fmtBody(1, 6, 44100, 16)) + data)},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("bad.wav", c.bytes);
    std::unique_ptr<CFileSND> file(CreateSoundFile(path.c_str()));
    EXPECT_NE(file->Open(path.c_str()), 0) << c.name;
  }
  std::unique_ptr<CFileSND> missing(CreateSoundFile("no/such/file.wav"));
  // 1 means that the file could not be opened, for both formats.
  EXPECT_EQ(missing->Open("no/such/file.wav"), 1);
}

// Takes its own copy and drops bytes from the end. drop must not exceed the size, or the
// subtraction wraps round.
std::string cut(std::string bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// 8-bit files come as 16-bit samples; a data chunk that claims more than the file holds (sizes
// 0xFFFFFFFF from writers that stream, or a cut file) plays its whole frames that are there.
TEST(SoundFile, EightBitAndOverlongDataPlayWhatIsThere) {
  testsupport::TempDir dir;
  const std::string fmt8Mono = chunk("fmt ", fmtBody(1, 1, 22050, 8));
  const std::string fmt8Stereo = chunk("fmt ", fmtBody(1, 2, 22050, 8));
  const std::string fmt16Stereo = chunk("fmt ", fmtBody(1, 2, 44100, 16));
  const std::string unknownSize("\xFF\xFF\xFF\xFF", 4);
  struct Case {
    const char* name;
    std::string bytes;
    int channels;
    std::vector<std::int16_t> samples;
  };
  // An 8-bit sample b becomes (b - 128) * 256: 0x00 gives -32768, 0x80 gives 0 and 0xFF gives
  // 32512. Partial frames are dropped: 32 bytes cut by 10 leave 22, which is five stereo frames of
  // 4 bytes, or 10 samples.
  const std::vector<Case> cases = {
      {"8-bit mono", riff(fmt8Mono + chunk("data", std::string("\x00\x80\xFF\x01", 4))), 1, {-32768, 0, 32512, -32512}},
      {"8-bit stereo ending in half a frame",
       riff(fmt8Stereo + chunk("data", std::string("\x80\x81\x7F\x00\x10", 5))), 2, {0, 256, -256, -32768}},
      {"8-bit cut", cut(riff(fmt8Mono + chunk("data", std::string("\x81\x82\x83\x84\x85\x86", 6))), 2), 1,
       {256, 512, 768, 1024}},
      {"sizes of a stream",
       "RIFF" + unknownSize + "WAVE" + fmt16Stereo + "data" + unknownSize + pcmBytes(counting(6)), 2, counting(6)},
      {"16-bit cut inside a frame", cut(riff(fmt16Stereo + chunk("data", pcmBytes(counting(16)))), 10), 2,
       counting(10)},
      {"cut after the data header", cut(riff(fmt16Stereo + chunk("data", pcmBytes(counting(4)))), 8), 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = openFile(dir.write("play.wav", c.bytes));
    ASSERT_TRUE(file);
    // The format describes what Read delivers and not what the file stores, so 8-bit files report
    // 16 bits and a doubled block size too.
    EXPECT_EQ(file->format.bitsPerSample, 16);
    EXPECT_EQ(file->format.channels, c.channels);
    EXPECT_EQ(file->format.blockAlign, 2 * c.channels);
    EXPECT_EQ(file->format.avgBytesPerSec, file->format.samplesPerSec * 2 * c.channels);
    const int bytes = static_cast<int>(2 * c.samples.size());
    EXPECT_EQ(file->dataSize, bytes);
    // Room for two rounds and two samples more. The last one must still be 7 at the end, which
    // shows that Read wrote nothing beyond the request.
    std::vector<std::int16_t> out(2 * c.samples.size() + 2, 7);
    // Two full rounds in one looping read, so the seam must fall on the last whole frame.
    EXPECT_EQ(file->Read(out.data(), 2 * bytes, true), c.samples.empty() ? 0 : 2 * bytes);
    std::vector<std::int16_t> twice = c.samples;
    twice.insert(twice.end(), c.samples.begin(), c.samples.end());
    EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + static_cast<long>(twice.size())), twice);
    EXPECT_EQ(out.back(), 7);
  }
}

TEST(SoundFile, OggWhoseDecodeFailsLoopsIntoSilence) {
  testsupport::TempDir dir;
  auto file = openFile(dir.write("scrambled.ogg", scrambledOgg()));
  ASSERT_TRUE(file);
  std::vector<std::int16_t> out(2048, 9);
  // The headers open, but no audio can be decoded. A looping read must notice a round that brought
  // nothing and end with 0.
  EXPECT_EQ(file->Read(out.data(), 4096, true), 0);
  for (std::int16_t s : out) ASSERT_EQ(s, 0);
}

// A codebook whose lengths make no code: libvorbis clears it when its decoder set-up fails, and
// a second set-up (the next read or rewind) divided by zero. The file stays silent instead.
TEST(SoundFile, OggWhoseDecoderCannotStartStaysSilent) {
  auto file = openFile(std::string(HV_TEST_DATA) + "/fuzz/ogg/cleared_codebook.ogg");
  ASSERT_TRUE(file);
  std::vector<std::int16_t> out(2048, 9);
  // The middle round reads as a loop and the others do not, with a rewind after each, so both ways
  // of starting the decoder again are tried.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(file->Read(out.data(), 4096, i == 1), 0);
    file->Rewind();
  }
  for (std::int16_t s : out) ASSERT_EQ(s, 0);
}

// 243 channels and a last granule position of about 4e16 samples: refused (the byte count was
// once formed before the checks and overflowed, which the sanitizer build reports).
TEST(SoundFile, OggOfAnImpossibleLengthIsRefused) {
  const std::string path = std::string(HV_TEST_DATA) + "/fuzz/ogg/huge_sample_count.ogg";
  std::unique_ptr<CFileSND> file(CreateSoundFile(path.c_str()));
  // 2 stands for a file that could be opened but whose content is refused, as opposed to 1 for a
  // missing file.
  EXPECT_EQ(file->Open(path.c_str()), 2);
}

// dataSize is the decoded size in bytes, not the size of the Ogg file: 10 s * 44100 frames * 4
// bytes = 1764000. The mono file's 22050 bytes are 11025 samples, half a second.
TEST(SoundFile, OggReportsFormatAndDataSize) {
  struct Case { const char* name; int channels; int rate; int dataSize; };
  for (Case c : {Case{"silence_stereo_10s.ogg", 2, 44100, 1764000}, Case{"tone_stereo_1s.ogg", 2, 44100, 176400},
                 Case{"mono_22050.ogg", 1, 22050, 22050}}) {
    auto file = openFile(fixture(c.name));
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(file->format.formatTag, 1) << c.name;
    EXPECT_EQ(file->format.channels, c.channels) << c.name;
    EXPECT_EQ(file->format.samplesPerSec, static_cast<unsigned>(c.rate)) << c.name;
    EXPECT_EQ(file->format.blockAlign, 2 * c.channels) << c.name;
    EXPECT_EQ(file->format.bitsPerSample, 16) << c.name;
    EXPECT_EQ(file->dataSize, c.dataSize) << c.name;
  }
}

TEST(SoundFile, OggDecodesEveryByteThenZeroFillsOrLoops) {
  auto file = openFile(fixture("tone_stereo_1s.ogg"));
  ASSERT_TRUE(file);
  const int size = file->dataSize;
  std::vector<std::int16_t> first(static_cast<size_t>(size) / 2 + 500, 7);
  // Asks for 1000 bytes more than there are: the result is the real size, and the 500 samples
  // behind it are zeros.
  EXPECT_EQ(file->Read(first.data(), size + 1000, false), size);
  int loud = 0;
  // Counts strong samples, so that a decoder returning the right number of bytes but only silence
  // would fail.
  for (int i = 0; i < size / 2; ++i) loud += first[static_cast<size_t>(i)] > 8000;
  EXPECT_GT(loud, 1000);
  for (size_t i = static_cast<size_t>(size) / 2; i < first.size(); ++i) ASSERT_EQ(first[i], 0);

  file->Rewind();
  // The size is in samples, so this holds 2 * size + 400 bytes: two whole rounds and the start of
  // a third.
  std::vector<std::int16_t> looped(static_cast<size_t>(size) + 200);
  EXPECT_EQ(file->Read(looped.data(), size * 2 + 400, true), size * 2 + 400);
  // Compares every 97th sample with both rounds. The step is odd, so left and right samples take
  // turns.
  for (size_t i = 0; i < static_cast<size_t>(size) / 2; i += 97) {
    ASSERT_EQ(looped[i], first[i]) << i;
    ASSERT_EQ(looped[i + static_cast<size_t>(size) / 2], first[i]) << i;
  }
}

// An Ogg file cut in half is refused as a whole, whereas a cut WAV file plays what is left.
TEST(SoundFile, BrokenOggFailsCleanly) {
  testsupport::TempDir dir;
  const std::string good = testsupport::readFile(fixture("tone_stereo_1s.ogg"));
  struct Case { const char* name; std::string bytes; };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"garbage", std::string(4096, 'x')},
      {"page header only", "OggS" + std::string(60, '\0')},
      {"headers cut", good.substr(0, 200)},
      {"second half cut", good.substr(0, good.size() / 2)},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("broken.ogg", c.bytes);
    std::unique_ptr<CFileSND> file(CreateSoundFile(path.c_str()));
    EXPECT_EQ(file->Open(path.c_str()), 2) << c.name;
    std::vector<std::int16_t> out(32, 3);
    // Read may be called even though Open failed: it returns 0 and clears the buffer.
    EXPECT_EQ(file->Read(out.data(), 64, true), 0) << c.name;
    EXPECT_EQ(out[0], 0) << c.name;
  }
  std::unique_ptr<CFileSND> missing(CreateSoundFile("missing.ogg"));
  EXPECT_EQ(missing->Open("missing.ogg"), 1);
}

}  // namespace
