// Windows loaded from ini sections: keys, defaults, cuts, state sprites, sizes and flips.
#include "engine/sys/ini.h"
#include "engine/ui/ui_button.h"
#include "tests/sprites/sprite_fixture.h"

namespace uitest {
namespace {

using sprtest::SpriteTest;

class UILoad : public SpriteTest {
protected:
  // Loaded ini data is held outside the fixture, so it is dropped after each test; the next one
  // may write a file of the same name.
  void TearDown() override {
    iniFreeAll();
    SpriteTest::TearDown();
  }
  std::string sprite(const char* name, int w, int h, u32 rgb = 0x808080) {
    return tga24(name, w, h, [rgb](int, int) { return rgb; });
  }
};

TEST_F(UILoad, KeysOfASection) {
  std::string normal = sprite("n.tga", 8, 6), press = sprite("p.tga", 4, 4);
  std::string file = text("a.ini", "[Win]\nx=12\ny=-4\nname=Hello\nselect=5\nxalign=-1\nyalign=1\n"
                                   "sndNormalActive=ButtonOverAndSomeMore\nsndActivePress=Click\n"
                                   "normal=" + normal + "\npress=" + press +
                                   "\nnormal_flip_x=1\npress_flip_y=1\nactive_flip_x=2\n"
                                   "[Empty]\n");
  UIWnd w;
  // The flip mask keeps x flips at bit number state and y flips at state + 4. Here normal_flip_x
  // and press_flip_y each set one bit, while active_flip_x=2 sets none: the value has to be 1.
  w.LoadFromIni(file.c_str(), "Win");
  EXPECT_EQ(w.x, 12);
  EXPECT_EQ(w.y, -4);
  EXPECT_EQ(w.xs, 8);  // from the first state sprite that loads
  EXPECT_EQ(w.ys, 6);
  EXPECT_EQ(std::u16string(w.text), u"Hello");
  EXPECT_EQ(w.SelectOffset(), 1);
  EXPECT_EQ(w.xalign, -1);
  EXPECT_EQ(w.yalign, 1);
  EXPECT_EQ(w.soundNormalActive, "ButtonOverAndSomeMore");
  EXPECT_EQ(w.soundActivePress, "Click");
  EXPECT_EQ(w.sprites[kUIIgnore], nullptr);
  ASSERT_NE(w.sprites[kUINormal], nullptr);
  EXPECT_EQ(w.sprites[kUINormal]->width, 8);
  EXPECT_NE(w.sprites[kUIPress], nullptr);
  EXPECT_EQ(w.flip, (1 << kUINormal) | (1 << (kUIPress + 4)));
  EXPECT_STREQ(w.GetSectionName(), "Win");
  EXPECT_EQ(w.iniFile, file);
  EXPECT_EQ(w.font, nullptr);

  // A section without keys must leave a window with the same values as a new one, and no sprites.
  UIWnd d;
  d.LoadFromIni(file.c_str(), "Empty");
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.xs, 0);
  EXPECT_EQ(d.xalign, 0);
  EXPECT_EQ(d.flip, 0);
  EXPECT_EQ(d.state, kUINormal);
  EXPECT_EQ(d.color, 0xFFFFFFFFu);
  for (CSprite* s : d.sprites) EXPECT_EQ(s, nullptr);
}

TEST_F(UILoad, GivenSizesStayAndNamesStayWhole) {
  // Two folder names of 140 characters give a path part of 281, beyond a 255-character buffer,
  // while each name alone stays within the usual file system limit of 255.
  const std::string deepFolder = std::string(140, 'f') + "/" + std::string(140, 'g');
  std::string normal = sprite((deepFolder + "/n.tga").c_str(), 8, 6);
  std::string file = text(deepFolder + "/b.ini", "[AVeryLongSectionNameOfThirtyChars]\nxs=-50\nnormal=" + normal +
                                                     "\nsndNormalActive=" + std::string(40, 's') + "\n");
  ASSERT_GT(file.size(), 255u);
  UIWnd w;
  // A negative xs counts as given and is kept at -50. No ys is given, so that one alone comes from
  // the sprite's height, 6.
  w.LoadFromIni(file.c_str(), "AVeryLongSectionNameOfThirtyChars");
  EXPECT_STREQ(w.GetSectionName(), "AVeryLongSectionNameOfThirtyChars");
  EXPECT_EQ(w.iniFile, file);
  EXPECT_EQ(w.soundNormalActive, std::string(40, 's'));
  ASSERT_NE(w.sprites[kUINormal], nullptr);
  EXPECT_STREQ(grGetSpriteName(w.sprites[kUINormal]), normal.c_str());
  // The layout goes back into the same file and section.
  w.x = 77;
  w.SaveLayoutToIni();
  // The data in memory is dropped before reading, so the 77 has to come back from the file.
  iniFreeAll();
  EXPECT_EQ(iniGetInt(file.c_str(), "AVeryLongSectionNameOfThirtyChars", "x", 0), 77);
  EXPECT_EQ(w.xs, -50);
  EXPECT_EQ(w.ys, 6);
}

TEST_F(UILoad, AMissingSpriteLeavesItsStateEmpty) {
  std::string press = sprite("p.tga", 4, 3);
  std::string file = text("c.ini", "[W]\nnormal=" + dir.file("none.tga") + "\n[V]\nignore=" + dir.file("none.tga") +
                                       "\npress=" + press + "\n");
  UIWnd w;
  w.LoadFromIni(file.c_str(), "W");
  // Either outcome of a failed load is accepted, a null sprite or one of zero width; callers must
  // cope with both. The message count is checked before section V loads, since V names the same
  // missing file and could add another message.
  EXPECT_TRUE(w.sprites[kUINormal] == nullptr || w.sprites[kUINormal]->width == 0);
  EXPECT_EQ(messageCount("file not found"), 1);
  EXPECT_EQ(w.xs, 0);
  w.Draw();
  UIWnd v;  // the size comes from the first state sprite that did load
  v.LoadFromIni(file.c_str(), "V");
  EXPECT_EQ(v.xs, 4);
  EXPECT_EQ(v.ys, 3);
}

// Each cap has its own slot per state, apart from the middle sprites. The widths 6, 4 and 5 differ
// so that a sprite in a wrong slot shows up, and a cap without a key stays null.
TEST_F(UILoad, ButtonCapsFillTheLaterSlots) {
  std::string l = sprite("l.tga", 4, 8), m = sprite("m.tga", 6, 8), r = sprite("r.tga", 5, 8);
  std::string file = text("d.ini", "[B]\nxs=40\nnormal=" + m + "\nleftnormal=" + l + "\nrightpress=" + r + "\n");
  UIWndButtonIE b;
  b.LoadFromIni(file.c_str(), "B");
  EXPECT_EQ(b.sprites[kUINormal]->width, 6);
  EXPECT_EQ(b.sprites[UIWndButtonIE::LeftCap(kUINormal)]->width, 4);
  EXPECT_EQ(b.sprites[UIWndButtonIE::RightCap(kUIPress)]->width, 5);
  EXPECT_EQ(b.sprites[UIWndButtonIE::RightCap(kUINormal)], nullptr);
  EXPECT_EQ(b.xs, 40);
}

// Needs the software device, because a flip shows only in the drawn pixels that at() reads back.
class UILoadPixels : public sprtest::SpriteSoftTest {
protected:
  void TearDown() override {
    iniFreeAll();
    SpriteSoftTest::TearDown();
  }
};

// A sprite of a red and a green half: the flip bit of the state mirrors it.
TEST_F(UILoadPixels, FlippedStateSpritesDrawMirrored) {
  std::string file = tga24("rg.tga", 4, 2, [](int x, int) { return x < 2 ? 0xFF0000u : 0x00FF00u; });
  std::string ini = text("e.ini", "[Plain]\nx=10\ny=10\nnormal=" + file + "\n[Mirrored]\nx=10\ny=20\nnormal=" + file +
                                      "\nnormal_flip_x=1\n");
  UIWnd plain, mirrored;
  plain.LoadFromIni(ini.c_str(), "Plain");
  mirrored.LoadFromIni(ini.c_str(), "Mirrored");
  // The sprite covers x 10 to 13. Plain, its red columns are 10 and 11; mirrored, they are 12 and
  // 13, so the two end pixels swap colours. Pixel 14 checks that mirroring does not shift the
  // sprite.
  plain.DrawStateSprite();
  mirrored.DrawStateSprite();
  EXPECT_EQ(at(10, 10), 0xFF0000u);
  EXPECT_EQ(at(13, 10), 0x00FF00u);
  EXPECT_EQ(at(10, 20), 0x00FF00u);
  EXPECT_EQ(at(13, 20), 0xFF0000u);
  EXPECT_EQ(at(14, 20), 0u);
}

}  // namespace
}  // namespace uitest
