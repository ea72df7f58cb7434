// Drawing steps on the software device: text lines, sprite alignment, the three-part button,
// the bounds outline.
#include "engine/sys/ini.h"
#include "engine/ui/ui_button.h"
#include "tests/sprites/sprite_fixture.h"

namespace uitest {
namespace {

class UIDraw : public sprtest::SpriteSoftTest {
protected:
  // boundsFlag is static and would carry over into the next test. Tests that load no font pass
  // null to grReleaseFont here.
  void TearDown() override {
    UIWnd::boundsFlag = 0;
    grReleaseFont(font);
    iniFreeAll();
    SpriteSoftTest::TearDown();
  }
  // A font of one glyph, "A": a white block 4 pixels wide, line height 8.
  void loadFont() {
    // Only the image's path goes to grLoadFont; the glyph table is written under the same base
    // name.
    std::string image = tga32("f.tga", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    text("f.fh", "0 8 1\n65 0 0 4\n");
    font = grLoadFont(image.c_str(), nullptr);
    ASSERT_NE(font, nullptr);
  }
  std::string solid(const char* name, int w, int h, u32 rgb) {
    return tga24(name, w, h, [rgb](int, int) { return rgb; });
  }
  // Stretched sprites are filtered: their edge pixels come within a few steps of the colour.
  bool near(u32 got, u32 want) {
    for (int shift = 0; shift < 24; shift += 8) {
      // The casts to int let the difference go negative. Sixteen steps still pass: against 0xFF,
      // 0xEF is near and 0xEE is not. Alpha is not compared.
      int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
      if (d < -16 || d > 16) return false;
    }
    return true;
  }
  CGraphFont* font = nullptr;
};

TEST_F(UIDraw, ALineBreakDrawsTheSecondLineTwoLineHeightsLower) {
  loadFont();
  UIWnd w;
  w.TakeFont(font);
  w.x = w.y = 10;
  w.xalign = w.yalign = -1;
  w.SetTextA("A<>A");
  // With line height 8 the first line covers y 10 to 17, the gap 18 to 25, and the second line
  // starts at 26. The glyph covers x 10 to 13, so x 15 stays empty.
  w.DrawText();
  EXPECT_EQ(at(11, 11), 0xFFFFFFu);
  EXPECT_EQ(at(11, 20), 0u);  // one line height below: empty
  EXPECT_EQ(at(11, 27), 0xFFFFFFu);
  EXPECT_EQ(at(15, 11), 0u);
}

TEST_F(UIDraw, SpritesArePlacedByTheirAlignment) {
  std::string red = solid("r.tga", 4, 4, 0xFF0000);
  std::string ini = text("a.ini", "[R]\nx=10\ny=10\nxs=20\nys=20\nxalignSpr=1\nyalignSpr=0\nnormal=" + red +
                                      "\n[S]\nx=40\ny=10\nxs=20\nys=20\nxsSpr=8\nysSpr=2\nnormal=" + red + "\n");
  UIWndSprite right, scaled;
  right.LoadFromIni(ini.c_str(), "R");
  scaled.LoadFromIni(ini.c_str(), "S");
  // The right-aligned sprite starts at x 10 + 20 - 4 = 26, and centring puts it at y 10 + (20 - 4)
  // / 2 = 18. The second section has no alignment keys, so its sprite starts at the window's
  // corner.
  right.Draw();
  scaled.Draw();
  EXPECT_EQ(at(26, 18), 0xFF0000u);  // x 26..29, y 18..21
  EXPECT_EQ(at(29, 21), 0xFF0000u);
  EXPECT_EQ(at(25, 18), 0u);
  EXPECT_EQ(at(26, 17), 0u);
  EXPECT_TRUE(near(at(47, 11), 0xFF0000));  // 8 x 2 at the top left
  EXPECT_EQ(at(48, 11), 0u);
  EXPECT_EQ(at(40, 12), 0u);
}

TEST_F(UIDraw, TheButtonMiddleStretchesBetweenItsCaps) {
  std::string l = solid("l.tga", 2, 4, 0xFF0000), m = solid("m.tga", 2, 4, 0x00FF00), r = solid("r.tga", 3, 4, 0x0000FF);
  std::string ini = text("b.ini", "[B]\nx=10\ny=10\nxs=20\nnormal=" + m + "\nleftnormal=" + l + "\nrightnormal=" + r + "\n");
  UIWndButtonIE b;
  b.LoadFromIni(ini.c_str(), "B");
  // Caps keep their own widths: the left one covers x 10 to 11 and the right one 27 to 29. The
  // two-pixel middle is stretched over the 15 pixels from 12 to 26, hence the looser check there.
  b.Draw();
  EXPECT_EQ(at(11, 11), 0xFF0000u);
  EXPECT_TRUE(near(at(12, 11), 0x00FF00));
  EXPECT_TRUE(near(at(26, 11), 0x00FF00));
  EXPECT_EQ(at(27, 11), 0x0000FFu);
  EXPECT_EQ(at(29, 11), 0x0000FFu);
  EXPECT_EQ(at(30, 11), 0u);
}

TEST_F(UIDraw, TheBoundsFlagOutlinesEveryWindow) {
  UIWnd w;
  auto* child = new UIWnd;
  w.AddChild(child);
  child->x = 10;
  child->y = 10;
  child->xs = 20;
  child->ys = 10;
  // Drawn with the flag off first, to show that a window without sprites leaves no pixels. Later
  // checks take the child's top edge at y 10 and its inside at y 15, which must stay empty.
  w.Draw();
  EXPECT_EQ(at(10, 10), 0u);
  UIWnd::boundsFlag = 1;
  w.Draw();
  EXPECT_EQ(at(15, 10), 0xFF00FFu);
  child->flags |= kUIEditSelected;
  w.Draw();
  EXPECT_EQ(at(15, 10), 0xFFFFFFu);
  EXPECT_EQ(at(15, 15), 0u);
}

}  // namespace
}  // namespace uitest
