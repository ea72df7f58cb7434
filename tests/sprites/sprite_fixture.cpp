/*
 * Builds TGA images in memory, writes them into the test's temporary folder and reads back what
 * the graphics layer made of them. The three image writers share one path: a callback gives the
 * value of a texel, tgaOf collects the bytes row by row, and the folder object stores the file and
 * returns its path for the loaders. The other helpers look at results: a texel on a texture page,
 * the length of a resource list, or the message boxes kept by the host.
 */
#include "tests/sprites/sprite_fixture.h"

#include "image/image_fixtures.h"

namespace sprtest {

namespace {

std::string bytes(const imgtest::Bytes& b) { return std::string(b.begin(), b.end()); }

// The callback appends the bytes of its pixel itself, so it has to add exactly bits / 8 of them
// per call. A palette that isn't empty makes the image colour-mapped and must hold 256 entries of
// 3 bytes.
std::string tgaOf(int w, int h, int bits, const std::function<void(int, int, imgtest::Bytes&)>& pixel,
                  const imgtest::Bytes& palette = {}) {
  imgtest::TgaSpec spec;
  spec.width = w;
  spec.height = h;
  spec.bits = bits;
  spec.descriptor = 0x20;  // rows top to bottom
  if (!palette.empty()) {
    spec.imageType = 1;
    spec.colourMapType = 1;
    spec.mapLength = 256;
    spec.mapEntryBits = 24;
  }
  imgtest::Bytes pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixel(x, y, pixels);
  return bytes(imgtest::makeTga(spec, palette, pixels));
}

}  // namespace

std::string SpriteTest::tga32(const std::string& name, int w, int h, const Texel& texel) {
  return dir.write(name, tgaOf(w, h, 32, [&](int x, int y, imgtest::Bytes& out) {
    u32 c = texel(x, y);
    // TGA stores blue, green, red, alpha, which is the low byte first: 0x40FF0000 is written as 00
    // 00 FF 40.
    out.insert(out.end(), {static_cast<u8>(c), static_cast<u8>(c >> 8), static_cast<u8>(c >> 16),
                           static_cast<u8>(c >> 24)});
  }));
}

std::string SpriteTest::tga24(const std::string& name, int w, int h, const Texel& texel) {
  return dir.write(name, tgaOf(w, h, 24, [&](int x, int y, imgtest::Bytes& out) {
    u32 c = texel(x, y);
    out.insert(out.end(), {static_cast<u8>(c), static_cast<u8>(c >> 8), static_cast<u8>(c >> 16)});
  }));
}

std::string SpriteTest::tga8(const std::string& name, int w, int h, const std::function<int(int, int)>& index,
                             const std::vector<u32>& palette) {
  // 256 entries of 3 bytes, the size tgaOf declares. Entries the caller leaves out stay black, and
  // those past 256 are ignored.
  imgtest::Bytes map(768, 0);
  for (size_t i = 0; i < palette.size() && i < 256; ++i) {
    map[3 * i] = static_cast<u8>(palette[i]);
    map[3 * i + 1] = static_cast<u8>(palette[i] >> 8);
    map[3 * i + 2] = static_cast<u8>(palette[i] >> 16);
  }
  return dir.write(name, tgaOf(
                             w, h, 8, [&](int x, int y, imgtest::Bytes& out) { out.push_back(static_cast<u8>(index(x, y))); },
                             map));
}

std::string SpriteTest::text(const std::string& name, const std::string& content) { return dir.write(name, content); }

u32 SpriteTest::pageTexel(const grTile& tile, int x, int y) {
  plat::gr::LockedRect lr{};
  tile.page->texture->lockRect(&lr, nullptr, 0);
  // The pitch counts bytes, so the row is found on a char pointer before the cast to texels. x and
  // y count from the tile's corner on the page, and the tile must already have a page.
  const auto* row = reinterpret_cast<const u32*>(static_cast<const char*>(lr.bits) + (tile.pageY + y) * lr.pitch);
  u32 v = row[tile.pageX + x];
  tile.page->texture->unlockRect();
  return v;
}

int SpriteTest::countOf(const CBaseCounterManager& list) {
  int n = 0;
  list.ForEach<void>([&](void*) { ++n; });
  return n;
}

bool SpriteTest::hasMessage(const std::string& m) const {
  for (const std::string& s : host->messages)
    if (s == m) return true;
  return false;
}

int SpriteTest::messageCount(const std::string& caption) const {
  int n = 0;
  // rfind with position 0 matches at the start only, so a caption quoted inside a message's text
  // isn't counted.
  for (const std::string& s : host->messages) n += s.rfind(caption + ": ", 0) == 0;
  return n;
}

}  // namespace sprtest
