/*
 * Builds WAV files byte by byte and drives the sound library by hand for the tests. The byte
 * helpers nest: wav() puts a format chunk and a data chunk into riff(), and numberedWav() fills it
 * with frames that can be recognised in the captured output. SetUp brings the library up with
 * fixed time and a fixed random state, pass() moves both clock and streams, and TearDown undoes
 * the settings that outlive a test.
 */
#include "snd/snd_support.h"

#include <cstdlib>
#include <cstring>

#include "engine/sys/timer.h"
#include "test_paths.h"

namespace sndtest {

namespace {

// RIFF numbers are little-endian: the lowest byte goes first, whatever the host's order.
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

constexpr int kPrime = 32749;

}  // namespace

// The size field leaves out the padding: a body of "abc" is stored with size 3 and then a zero
// byte, so that the next chunk starts at an even offset. id must have at least four characters.
std::string chunk(const char* id, const std::string& body) {
  std::string out(id, 4);
  put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  if (body.size() & 1) out += '\0';
  return out;
}

std::string fmtBody(int tag, int channels, int rate, int bits) {
  std::string out;
  // Bytes of one frame over all channels: 2 channels of 16 bits give 4, and at 44,100 Hz that
  // makes 176400 bytes a second.
  const int align = channels * bits / 8;
  put16(out, static_cast<std::uint32_t>(tag));
  put16(out, static_cast<std::uint32_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate * align));
  put16(out, static_cast<std::uint32_t>(align));
  put16(out, static_cast<std::uint32_t>(bits));
  return out;
}

std::string riff(const std::string& chunks, int sizeAdjust) {
  std::string out = "RIFF";
  // The RIFF size counts the four bytes of WAVE and the chunks, but not its own 8-byte header.
  put32(out, static_cast<std::uint32_t>(static_cast<int>(chunks.size()) + 4 + sizeAdjust));
  return out + "WAVE" + chunks;
}

std::string pcmBytes(const std::vector<std::int16_t>& samples) {
  std::string out(samples.size() * 2, '\0');
  // Copies the samples in host order, which matches the WAV format on little-endian machines. An
  // empty vector may have a null data pointer, so it is skipped.
  if (!samples.empty()) std::memcpy(out.data(), samples.data(), out.size());
  return out;
}

std::string wav(int channels, int rate, const std::vector<std::int16_t>& samples) {
  return riff(chunk("fmt ", fmtBody(1, channels, rate, 16)) + chunk("data", pcmBytes(samples)));
}

std::vector<std::int16_t> numberedFrames(int frames) {
  std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    // Frame 40000 becomes left 7251 and right 2, and frameNumber() turns that back into 1 * 32749
    // + 7251. The right sample starts at 1 so that frame 0 differs from silence.
    out[static_cast<size_t>(i) * 2] = static_cast<std::int16_t>(i % kPrime);
    out[static_cast<size_t>(i) * 2 + 1] = static_cast<std::int16_t>(i / kPrime + 1);
  }
  return out;
}

int frameNumber(std::int16_t left, std::int16_t right) { return (right - 1) * kPrime + left; }

std::string scrambledOgg() {
  std::string bytes = testsupport::readFile(std::string(HV_TEST_DATA) + "/snd/tone_stereo_1s.ogg");
  // Changes the last page from its 80th byte on, so the page no longer matches its checksum. The
  // earlier pages with the headers stay whole.
  for (size_t i = bytes.rfind("OggS") + 80; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  return bytes;
}

// Order matters: the environment, the clock and the thread switch must be in place before sndInit.
void SoundLibrary::SetUp() {
  setenv("HV_HEADLESS", "1", 1);
  clock.now = 10000;
  plat::clockSetSource(&clock);
  timerInit();
  sndSetThreadEnabled(false);
  sndState().randomState = 125423;
  sndState().lastPass = 0;
  sndInit(nullptr);
  ASSERT_TRUE(sndIsInit());
  sndDevice()->setCapture(true);
}

// These settings belong to the process and would reach the next test. The clock source must be
// reset because clock is a member and ends with the fixture.
void SoundLibrary::TearDown() {
  sndDone();
  for (int category = 0; category < 4; ++category) sndSetCategoryVolume(1.0f, category);
  sndSetThreadEnabled(true);
  plat::clockSetSource(nullptr);
}

std::string SoundLibrary::numberedWav(const std::string& name, int frames) {
  return dir.write(name, wav(2, 44100, numberedFrames(frames)));
}

cSound* SoundLibrary::record(const std::string& path, int category, bool loop) {
  cSound* sound = sndCreate(path.c_str(), category);
  sound->variants[0].fileName = path;
  sound->setFlag(kSndLoop, loop);
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(sound->variants[0].Open(category, loop), 0) << path;
  return sound;
}

void SoundLibrary::pass(int ms) {
  clock.now += static_cast<std::uint64_t>(ms);
  // Calls the pass directly, so the waiting time that sndUpdate keeps between passes does not
  // apply.
  sndUpdatePass();
}

std::vector<std::int16_t> SoundLibrary::captured() { return sndDevice()->takeCaptured(); }

}  // namespace sndtest
