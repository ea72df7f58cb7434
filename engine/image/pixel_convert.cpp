/*
 * Copies a rectangle of a decoded picture into packed destination pixels, scaling, mirroring and
 * clipping on the way. Each imgCopy function supplies a fetch that reads raw channel values and a
 * store that writes them, and convert runs the pair over the target. Averages travel between the
 * two as 8-bit values times 65536, so one store can serve channels of different widths.
 * Destination pixels are read, changed and written back, which preserves the bits of other
 * channels. Colour and alpha copies first try copyByteChannels, which moves whole bytes without
 * averaging, and fall back to convert when it declines.
 */
#include "engine/image/pixel_convert.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

// One dimension of a copy: destination index i reads the source block that starts
// (i * step) >> 16 positions into the rectangle, block positions long.
struct Axis {
  i64 origin = 0;
  i64 length = 0;
  i64 step = 0;
  int block = 1;
  bool mirror = false;

  // A mirrored axis counts down from its last position: origin 10 and length 4 at full size give
  // 13 for i = 0 and 10 for i = 3, and k then moves towards lower positions.
  i64 at(int i, int k) const {
    i64 offset = (static_cast<i64>(i) * step) >> 16;
    return mirror ? origin + length - 1 - offset - k : origin + offset + k;
  }
};

// The step is the source distance per destination pixel in 16.16 fixed point, rounded down;
// destinationSize must be positive. Shrinking 100 to 40 gives step 163840 (2.5) and block 2: pixel
// 0 reads 0 and 1, pixel 1 reads 2 and 3, pixel 2 reads 5 and 6, and position 4 is passed over.
// Enlarging 2 to 4 gives step 32768 and a block held at 1, so the positions are 0, 0, 1, 1. A
// negative length keeps the origin as the low edge and only reverses direction.
Axis makeAxis(int origin, int signedLength, int destinationSize) {
  Axis axis;
  axis.origin = origin;
  axis.mirror = signedLength < 0;
  axis.length = std::llabs(static_cast<i64>(signedLength));
  axis.step = (axis.length << 16) / destinationSize;
  axis.block = static_cast<int>(axis.step >> 16);
  if (axis.block < 1) axis.block = 1;
  return axis;
}

// Works byte by byte, so the pointer needs no alignment and absent high bytes read as 0.
u32 readPixel(const u8* p, int bytes) {
  u32 value = 0;
  for (int b = 0; b < bytes; ++b) value |= static_cast<u32>(p[b]) << (8 * b);
  return value;
}

void writePixel(u8* p, int bytes, u32 value) {
  for (int b = 0; b < bytes; ++b) p[b] = static_cast<u8>(value >> (8 * b));
}

// Shifting a 32-bit value by 32 is undefined, hence the separate case for full width.
u32 maskOf(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

// The upper limits keep later shifts from going negative: convert shifts by 8 - bits for source
// channels, place by 24 - bits for target channels. A target channel of 0 bits is simply left
// unwritten by place and fill.
bool isSourceChannel(imgChannel c) { return c.bits >= 1 && c.bits <= 8 && c.shift >= 0 && c.shift + c.bits <= 32; }
bool isTargetChannel(imgChannel c) { return c.bits >= 1 && c.bits <= 24 && c.shift >= 0 && c.shift + c.bits <= 32; }

u32 extract(u32 pixel, imgChannel c) { return (pixel >> c.shift) & maskOf(c.bits); }

// Places an averaged value (8-bit scale times 65536) into the channel; bits of other channels stay.
void place(u32& pixel, imgChannel c, u64 scaled) {
  if (!isTargetChannel(c)) return;
  u32 mask = maskOf(c.bits);
  // Keeps the top bits of the average: 200 arrives as 13107200, and a 5-bit channel shifts it by
  // 19 to get 25, the same as 200 >> 3.
  u32 value = static_cast<u32>(scaled >> (24 - c.bits)) & mask;
  pixel = (pixel & ~(mask << c.shift)) | (value << c.shift);
}

void fill(u32& pixel, imgChannel c, bool ones) {
  if (!isTargetChannel(c)) return;
  u32 mask = maskOf(c.bits);
  pixel = (pixel & ~(mask << c.shift)) | (ones ? mask << c.shift : 0u);
}

bool isValidSource(const imgPixels& s) {
  if (!s.data || s.width <= 0 || s.height <= 0) return false;
  if (s.bytesPerPixel < 1 || s.bytesPerPixel > 4) return false;
  if (s.stride < s.width * s.bytesPerPixel) return false;
  // A palette is only meaningful with one-byte indices, so it is refused with wider pixels.
  return !s.palette || s.bytesPerPixel == 1;
}

const u8* sourceRow(const imgPixels& s, i64 y) {
  // Turns an upright row number into a stored one: in a bottom-up picture of height 10, row 0 is
  // stored row 9.
  i64 stored = s.bottomUp ? s.height - 1 - y : y;
  return s.data + stored * s.stride;
}

// Whether each target pixel reads exactly one source pixel, in order, inside the picture.
bool isPlainCopy(const Axis& ax, const Axis& ay, const imgPixels& s) {
  const auto plain = [](const Axis& a, int size) {
    // A step of exactly 65536 moves one source position per target pixel. The bounds test lets the
    // fast loop in convert run without checking each pixel.
    return a.step == (i64{1} << 16) && !a.mirror && a.origin >= 0 && a.origin + a.length <= size;
  };
  return plain(ax, s.width) && plain(ay, s.height);
}

// The one loop of every converter. fetch(pixel pointer, values) yields `channels` raw channel
// values of `bits` bits each; store(destination pixel, scaled or null) writes one destination
// pixel, null meaning that no source pixel of its block lies inside the picture.
template <class Fetch, class Store>
int convert(const imgPixels& s, imgRect r, const imgTarget& t, int channels, const int* bits, Fetch fetch,
            Store store) {
  // Validity is tested before emptiness, so a bad picture gives -1 even for an empty rectangle. A
  // target size of zero or less copies nothing and gives 0, while a negative source size is valid
  // and means mirroring.
  if (!isValidSource(s) || !t.data || t.bytesPerPixel < 1 || t.bytesPerPixel > 4) return -1;
  if (t.w <= 0 || t.h <= 0 || r.w == 0 || r.h == 0) return 0;
  const Axis ax = makeAxis(r.x, r.w, t.w);
  const Axis ay = makeAxis(r.y, r.h, t.h);
  if (isPlainCopy(ax, ay, s)) {
    // One source pixel for each target pixel, all inside the picture: the block of one, undivided.
    for (int j = 0; j < t.h; ++j) {
      const u8* source = sourceRow(s, ay.origin + j) + ax.origin * s.bytesPerPixel;
      u8* target = t.data + static_cast<i64>(t.y + j) * t.pitch + static_cast<i64>(t.x) * t.bytesPerPixel;
      for (int i = 0; i < t.w; ++i, source += s.bytesPerPixel, target += t.bytesPerPixel) {
        u32 values[4] = {0, 0, 0, 0};
        fetch(source, values);
        u64 scaled[4] = {0, 0, 0, 0};
        // Raises the raw value to 8-bit scale by shifting alone, leaving the low bits 0: a 5-bit
        // 31 becomes 248. The second shift adds the 65536 scale that place expects.
        for (int c = 0; c < channels; ++c) scaled[c] = static_cast<u64>(values[c]) << (8 - bits[c]) << 16;
        u32 pixel = readPixel(target, t.bytesPerPixel);
        store(pixel, scaled);
        writePixel(target, t.bytesPerPixel, pixel);
      }
    }
    return 0;
  }
  for (int j = 0; j < t.h; ++j) {
    u8* row = t.data + static_cast<i64>(t.y + j) * t.pitch;
    for (int i = 0; i < t.w; ++i) {
      u64 sum[4] = {0, 0, 0, 0};
      u32 count = 0;
      for (int kj = 0; kj < ay.block; ++kj) {
        i64 sy = ay.at(j, kj);
        // Positions outside the picture are neither read nor counted, so a block across the edge
        // averages only the pixels that exist.
        if (sy < 0 || sy >= s.height) continue;
        const u8* sourcePixels = sourceRow(s, sy);
        for (int ki = 0; ki < ax.block; ++ki) {
          i64 sx = ax.at(i, ki);
          if (sx < 0 || sx >= s.width) continue;
          u32 values[4] = {0, 0, 0, 0};
          fetch(sourcePixels + sx * s.bytesPerPixel, values);
          for (int c = 0; c < channels; ++c) sum[c] += values[c];
          ++count;
        }
      }
      u8* target = row + static_cast<i64>(t.x + i) * t.bytesPerPixel;
      u32 pixel = readPixel(target, t.bytesPerPixel);
      if (count == 0) {
        store(pixel, nullptr);
      } else {
        // One reciprocal replaces a division per channel. Four 8-bit values 10, 20, 30 and 40 sum
        // to 100, and 100 * 16384 is 25 * 65536. For counts that do not divide 65536 the factor is
        // rounded down, so the average can come out slightly low.
        const u64 factor = 65536u / count;
        u64 scaled[4] = {0, 0, 0, 0};
        for (int c = 0; c < channels; ++c) scaled[c] = (sum[c] << (8 - bits[c])) * factor;
        store(pixel, scaled);
      }
      writePixel(target, t.bytesPerPixel, pixel);
    }
  }
  return 0;
}

// Entries are stored blue, green, red; the values are handed on as red, green, blue, the order the
// stores use.
void fetchPalette(const u8* palette, const u8* p, u32* values) {
  const u8* entry = palette + 3 * p[0];
  values[0] = entry[2];  // red
  values[1] = entry[1];  // green
  values[2] = entry[0];  // blue
}

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// A plain copy of n byte-wide channels between pixels of 3 or 4 bytes and 4-byte pixels: each
// channel's byte moves to its place, the target's other bits stay. False when it does not apply.
bool copyByteChannels(const imgPixels& s, imgRect r, const imgTarget& t, const imgChannel* from,
                      const imgChannel* to, int n) {
  // All tests, here and in the channel loop, come before the first write. On false the destination
  // is therefore untouched, and the caller can run convert, which also produces the error code for
  // a bad picture.
  if (s.palette || s.bytesPerPixel < 3 || t.bytesPerPixel != 4 || !isValidSource(s) || !t.data) return false;
  if (r.w != t.w || r.h != t.h || r.w <= 0 || r.h <= 0) return false;
  if (r.x < 0 || r.y < 0 || r.x + r.w > s.width || r.y + r.h > s.height) return false;
  u32 keep = 0xFFFFFFFFu;
  for (int c = 0; c < n; ++c) {
    if (from[c].bits != 8 || to[c].bits != 8 || !isSourceChannel(from[c]) || !isTargetChannel(to[c])) return false;
    // Collects the bits to preserve: targets at shifts 16, 8 and 0 leave 0xFF000000, so the top
    // byte survives.
    keep &= ~(0xFFu << to[c].shift);
  }
  for (int j = 0; j < t.h; ++j) {
    const u8* source = sourceRow(s, r.y + j) + static_cast<i64>(r.x) * s.bytesPerPixel;
    u8* target = t.data + static_cast<i64>(t.y + j) * t.pitch + static_cast<i64>(t.x) * 4;
    for (int i = 0; i < t.w; ++i, source += s.bytesPerPixel, target += 4) {
      // Little-endian pixels: the fourth byte of a 3-byte source reads as 0.
      u32 in = 0;
      std::memcpy(&in, source, static_cast<size_t>(s.bytesPerPixel));
      u32 out;
      std::memcpy(&out, target, 4);
      out &= keep;
      // Red at shift 0 in the source and 16 in the target moves from the lowest byte to the third.
      for (int c = 0; c < n; ++c) out |= ((in >> from[c].shift) & 0xFFu) << to[c].shift;
      std::memcpy(target, &out, 4);
    }
  }
  return true;
}

}  // namespace

int imgCopyColour(const imgPixels& s, imgRect rect, const imgTarget& t, const imgColourFormat& f) {
  auto store = [&f](u32& pixel, const u64* scaled) {
    const imgChannel out[3] = {f.red, f.green, f.blue};
    for (int c = 0; c < 3; ++c) {
      if (scaled) place(pixel, out[c], scaled[c]);
      else fill(pixel, out[c], false);
    }
  };
  if (s.palette) {
    const int bits[3] = {8, 8, 8};
    auto fetch = [&s](const u8* p, u32* values) { fetchPalette(s.palette, p, values); };
    return convert(s, rect, t, 3, bits, fetch, store);
  }
  // An unpaletted picture whose colour channels are not described fails here, before anything is
  // written.
  if (!isSourceChannel(s.red) || !isSourceChannel(s.green) || !isSourceChannel(s.blue)) return -1;
  const imgChannel from[3] = {s.red, s.green, s.blue};
  const imgChannel to[3] = {f.red, f.green, f.blue};
  if (copyByteChannels(s, rect, t, from, to, 3)) return 0;
  const int bits[3] = {s.red.bits, s.green.bits, s.blue.bits};
  auto fetch = [&s](const u8* p, u32* values) {
    u32 pixel = readPixel(p, s.bytesPerPixel);
    values[0] = extract(pixel, s.red);
    values[1] = extract(pixel, s.green);
    values[2] = extract(pixel, s.blue);
  };
  return convert(s, rect, t, 3, bits, fetch, store);
}

int imgCopyAlpha(const imgPixels& s, imgRect rect, const imgTarget& t, imgChannel alpha) {
  auto store = [alpha](u32& pixel, const u64* scaled) {
    if (scaled) place(pixel, alpha, scaled[0]);
    else fill(pixel, alpha, true);
  };
  if (s.palette) {
    const int bits[1] = {8};
    // With the shared grey palette the three bytes of an entry are equal, so this value is the
    // grey level itself.
    auto fetch = [&s](const u8* p, u32* values) { values[0] = s.palette[3 * p[0]]; };
    return convert(s, rect, t, 1, bits, fetch, store);
  }
  if (!isSourceChannel(s.alpha)) return -1;
  if (copyByteChannels(s, rect, t, &s.alpha, &alpha, 1)) return 0;
  const int bits[1] = {s.alpha.bits};
  auto fetch = [&s](const u8* p, u32* values) { values[0] = extract(readPixel(p, s.bytesPerPixel), s.alpha); };
  return convert(s, rect, t, 1, bits, fetch, store);
}

int imgCopyMaskAlpha(const imgPixels& s, imgRect rect, const imgTarget& t, imgChannel alpha) {
  if (!s.palette) return -1;
  const int bits[3] = {8, 8, 8};
  auto fetch = [&s](const u8* p, u32* values) { fetchPalette(s.palette, p, values); };
  auto store = [alpha](u32& pixel, const u64* scaled) {
    // The test looks at the whole-number part of the averages. One red value of 3 among four
    // otherwise black pixels averages 0.75 and still counts as black, while a half black, half
    // white block does not. A null pointer, meaning no source pixel was inside the picture, gives
    // opaque.
    bool black = scaled && (scaled[0] >> 16) == 0 && (scaled[1] >> 16) == 0 && (scaled[2] >> 16) == 0;
    fill(pixel, alpha, !black);
  };
  return convert(s, rect, t, 3, bits, fetch, store);
}

bool imgUsesBlack(const imgPixels& s) {
  if (!isValidSource(s) || !s.palette) return false;
  for (int y = 0; y < s.height; ++y) {
    // Rows are taken in stored order, since the order does not matter when looking for a single
    // match.
    const u8* row = s.data + static_cast<i64>(y) * s.stride;
    for (int x = 0; x < s.width; ++x) {
      const u8* entry = s.palette + 3 * row[x];
      if (entry[0] == 0 && entry[1] == 0 && entry[2] == 0) return true;
    }
  }
  return false;
}

const u8* imgGreyPalette() {
  // Built once on the first call and kept until the program ends, so pictures may hold the pointer
  // without owning it.
  static const std::array<u8, 768> palette = [] {
    std::array<u8, 768> p{};
    for (int i = 0; i < 256; ++i) p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = static_cast<u8>(i);
    return p;
  }();
  return palette.data();
}
