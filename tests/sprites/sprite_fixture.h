#pragma once
// The graphics layer with its resource lists, on the recording fake or the software device, and
// image, alpha and metric files written into a temporary folder.
#include <functional>
#include <string>
#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "engine/gr/res_list.h"
#include "engine/gr/sprite_load.h"
#include "engine/gr/texture.h"
#include "support/temp_dir.h"
#include "tests/gr/gr_fixture.h"

namespace sprtest {

using Texel = std::function<u32(int x, int y)>;  // 0xAARRGGBB

class SpriteTest : public grtest::GrTest {
protected:
  testsupport::TempDir dir;

  void SetUp() override {
    install();
    ASSERT_EQ(init(), 0);
  }
  // Files, by name below the temporary folder; each returns the file's path.
  std::string tga32(const std::string& name, int w, int h, const Texel& texel);
  std::string tga24(const std::string& name, int w, int h, const Texel& texel);
  // 8-bit paletted: indices from index(x, y), palette entries as 0xRRGGBB.
  std::string tga8(const std::string& name, int w, int h, const std::function<int(int, int)>& index,
                   const std::vector<u32>& palette);
  std::string text(const std::string& name, const std::string& content);

  // A page texel (0xAARRGGBB) as uploaded.
  static u32 pageTexel(const grTile& tile, int x, int y);
  static int pageCount() { return countOf(grPageList()); }
  static int spriteCount() { return countOf(grSpriteList()); }
  static int countOf(const CBaseCounterManager& list);
  static CSpriteExt* ext(CSprite* s) { return grSpriteExt(s); }
  // Message boxes as "caption: text".
  bool hasMessage(const std::string& m) const;
  int messageCount(const std::string& caption) const;
};

// The same on the software device with a frame open, for golden pixels.
class SpriteSoftTest : public SpriteTest {
protected:
  void SetUp() override {
    software = true;
    install();
    ASSERT_EQ(init(), 0);
    grBeginFrame();
  }
  // The back buffer's 0xRRGGBB.
  u32 at(int x, int y) { return px(x, y); }
};

}  // namespace sprtest
