// The decorative and container widgets: the frame's pieces, the arrows' pulse, the floating
// button's bob, the scrolling picture, the number beside a picture and the mouse-test container.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "game/ui/widgets/arrows_marker.h"
#include "game/ui/widgets/floating_button.h"
#include "game/ui/widgets/frame.h"
#include "game/ui/widgets/icon_with_number.h"
#include "game/ui/widgets/rolling_sprite.h"
#include "game/ui/widgets/wnd_mouse_test.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

class CoreWidgets : public WidgetSoftTest {
protected:
  // Draw calls made by body.
  template <class Body>
  u32 drawsOf(Body body) {
    const u32 before = grStats.drawPrimitive;
    body();
    return grStats.drawPrimitive - before;
  }
  // Frame pieces: set 0 left red 6 wide, up green 4 high, centre blue, corner white 8 x 8;
  // set 1 all yellow, its up 4 high.
  std::string frameFile(bool withCorner = true) {
    const std::string l = solid("l.tga", 6, 8, 0xFF0000), u = solid("u.tga", 8, 4, 0x00FF00);
    const std::string c = solid("c.tga", 8, 8, 0x0000FF), k = solid("k.tga", 8, 8, 0xFFFFFF);
    const std::string y = solid("y.tga", 8, 8, 0xFFFF00), yu = solid("yu.tga", 8, 4, 0xFFFF00);
    return text("frame.ini", "[F]\nx=10\ny=10\nxs=100\nys=60\nleft=" + l + "\nup=" + u + "\ncenter=" + c +
                                 (withCorner ? "\ncorner=" + k : std::string()) + "\nleft2=" + y + "\nup2=" + yu +
                                 "\ncenter2=" + y + "\ncorner2=" + y + "\n");
  }
};

TEST_F(CoreWidgets, FrameDrawsElevenPiecesOfTheSetOfItsState) {
  Core::UIFrame f;
  f.LoadFromIni(frameFile().c_str(), "F");
  EXPECT_EQ(f.state, kUIIgnore);  // a frame takes no focus
  EXPECT_EQ(drawsOf([&] { EXPECT_EQ(f.Draw(), 0); }), 11u);
  struct Probe {
    int x, y;
    u32 rgb;
  } set0[] = {
      {11, 11, 0xFFFFFF},   // corner, top left
      {108, 68, 0xFFFFFF},  // corner, bottom right
      {50, 11, 0x00FF00},   // top edge
      {50, 68, 0x00FF00},   // bottom edge
      {11, 40, 0xFF0000},   // left edge
      {108, 40, 0xFF0000},  // right edge
      {50, 40, 0x0000FF},   // centre
      {50, 15, 0x0000FF},   // the strip below the top edge, where the corners are taller
      {50, 64, 0x0000FF},   // and above the bottom edge
      {9, 40, 0},
      {110, 40, 0},
  };
  for (const Probe& p : set0) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.x << "," << p.y;
  grBeginFrame();
  f.state = kUINormal;
  EXPECT_EQ(drawsOf([&] { f.Draw(); }), 11u);
  EXPECT_EQ(at(11, 11), 0xFFFF00u);
  EXPECT_EQ(at(50, 40), 0xFFFF00u);
  f.SetHidden(true);
  EXPECT_EQ(drawsOf([&] { f.Draw(); }), 0u);
}

TEST_F(CoreWidgets, FrameWithoutAWholeSetDrawsOnlyItsChildren) {
  Core::UIFrame f;
  f.LoadFromIni(frameFile(false).c_str(), "F");
  auto* child = new Probe(&journal, "child");
  f.AddChild(child);
  EXPECT_EQ(drawsOf([&] { f.Draw(); }), 0u);
  EXPECT_EQ(journal, (Journal{"child draw"}));
  f.state = kUINormal;  // the second set is whole
  EXPECT_EQ(drawsOf([&] { f.Draw(); }), 11u);
}

TEST_F(CoreWidgets, FrameTakesTheAlphaOfItsColourButNotItsHue) {
  const std::string w = solid("w.tga", 8, 8, 0xFFFFFF);
  Core::UIFrame f;
  f.LoadFromIni(text("white.ini", "[F]\nx=10\ny=10\nxs=100\nys=60\nleft=" + w + "\nup=" + w + "\ncenter=" + w +
                                      "\ncorner=" + w + "\n")
                    .c_str(),
                "F");
  f.color = 0x80FF0000;
  f.Draw();
  const u32 c = at(50, 40);
  EXPECT_NEAR(static_cast<int>(c >> 16), 0x80, 2);
  EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), 0x80, 2);
  EXPECT_NEAR(static_cast<int>(c & 0xFF), 0x80, 2);
  grBeginFrame();
  f.color = 0xFFFF0000;  // opaque: the pieces in their own colours
  f.Draw();
  EXPECT_EQ(at(50, 40), 0xFFFFFFu);
}

TEST_F(CoreWidgets, ArrowsPulseAlongTheDiagonals) {
  const std::string arrow = solid("a.tga", 8, 8, 0xFFFFFF);
  Core::UIArrowsMarker m;
  m.LoadFromIni(text("m.ini", "[M]\nx=0\ny=0\nxs=100\nys=60\nampl=10\nperiod=1000\nignore=" + arrow + "\n").c_str(), "M");
  const f32 ux = 100.0f / std::sqrt(100.0f * 100 + 60 * 60), uy = 60.0f / std::sqrt(100.0f * 100 + 60 * 60);
  struct Case {
    int steps;
    f32 off;  // along the diagonal, outwards
  } cases[] = {{0, 0.0f}, {10, 10.0f}, {20, -10.0f}, {10, 0.0f}, {10, 10.0f}};  // steps one after the other
  for (const Case& c : cases) {
    for (int i = 0; i < c.steps; ++i) m.Update(25);
    f32 cx, cy, a;
    m.ArrowPlace(0, &cx, &cy, &a);  // the arrow of the top left corner stands at the bottom right
    EXPECT_NEAR(cx, 100.0f + c.off * ux, 0.01f) << c.steps;
    EXPECT_NEAR(cy, 60.0f + c.off * uy, 0.01f) << c.steps;
    EXPECT_FLOAT_EQ(a, 1.57f);
  }
  const f32 angles[4] = {1.57f, 0.0f, 4.71f, 3.14f};
  const f32 where[4][2] = {{100, 60}, {0, 60}, {0, 0}, {100, 0}};
  for (int i = 0; i < 4; ++i) {
    f32 cx, cy, a;
    m.ArrowPlace(i, &cx, &cy, &a);
    EXPECT_NEAR(cx, where[i][0] + (where[i][0] ? 10 * ux : -10 * ux), 0.01f) << i;  // outwards at 250 ms
    EXPECT_NEAR(cy, where[i][1] + (where[i][1] ? 10 * uy : -10 * uy), 0.01f) << i;
    EXPECT_FLOAT_EQ(a, angles[i]);
  }
  EXPECT_EQ(drawsOf([&] { EXPECT_EQ(m.Draw(), 0); }), 4u);
  m.SetHidden(true);
  EXPECT_EQ(drawsOf([&] { m.Draw(); }), 0u);
  Core::UIArrowsMarker bare;
  bare.xs = 10;
  EXPECT_EQ(drawsOf([&] { bare.Draw(); }), 0u);
}

TEST_F(CoreWidgets, RampsOfPeriodZeroStandStill) {
  const std::string arrow = solid("a.tga", 8, 8, 0xFFFFFF);
  const std::string file = text("z.ini", "[Z]\nxs=100\nys=60\nampl=10\nperiod=0\nignore=" + arrow + "\n");
  Core::UIArrowsMarker m;
  m.LoadFromIni(file.c_str(), "Z");
  Core::UIRollingSprite r;
  r.LoadFromIni(file.c_str(), "Z");
  for (int i = 0; i < 7; ++i) {
    m.Update(25);
    r.Update(25);
    EXPECT_EQ(m.pulse.phase.current, 0.0f);
    EXPECT_EQ(r.offset.current, 0.0f);
  }
}

TEST_F(CoreWidgets, FloatingButtonBobsAroundItsPlace) {
  const std::string pic = solid("p.tga", 40, 60, 0xFFFFFF), cap = solid("cap.tga", 6, 60, 0xFFFFFF);
  const std::string file = text("b.ini",
                                "[B]\nx=100\ny=200\nxs=80\nys=80\nperiod=1000\nignore=" + pic + "\nnormal=" + pic +
                                    "\n[X]\nx=100\ny=200\nxs=80\nys=80\nperiod=1000\nisDeltaX=1\ndelta=5\nignore=" + pic +
                                    "\nnormal=" + pic + "\nleftnormal=" + cap + "\n[Still]\nx=0\nys=80\nnormal=" + pic +
                                    "\nperiod=1000\n");
  Core::UIFloatingButton b;
  b.LoadFromIni(file.c_str(), "B");
  EXPECT_FLOAT_EQ(b.bob.amplitude, 20.0f);  // |80 - 60|
  struct Case {
    int steps;
    i8 state;
    f32 px, py;
  } cases[] = {
      {10, kUINormal, 100, 220},    // a quarter period: the picture at its lowest
      {20, kUINormal, 100, 180},    // three quarters: highest
      {0, kUIIgnore, 120, 210},     // state 0: still and centred
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.steps; ++i) b.Update(25);
    b.state = c.state;
    f32 px, py;
    ASSERT_TRUE(b.PicturePlace(&px, &py));
    EXPECT_NEAR(px, c.px, 0.01f) << c.steps;
    EXPECT_NEAR(py, c.py, 0.01f) << c.steps;
  }
  Core::UIFloatingButton side;
  side.LoadFromIni(file.c_str(), "X");
  EXPECT_FLOAT_EQ(side.bob.amplitude, 5.0f);
  for (int i = 0; i < 10; ++i) side.Update(25);
  side.state = kUINormal;
  f32 px, py;
  ASSERT_TRUE(side.PicturePlace(&px, &py));
  EXPECT_NEAR(px, 120 + 5 + 6, 0.01f);  // centred, bobbed, behind the left cap
  EXPECT_NEAR(py, 210, 0.01f);
  EXPECT_EQ(drawsOf([&] { EXPECT_EQ(side.Draw(), 0); }), 1u);
  Core::UIFloatingButton still;  // no "ignore" picture: it does not bob
  still.LoadFromIni(file.c_str(), "Still");
  for (int i = 0; i < 10; ++i) still.Update(25);
  EXPECT_EQ(still.bob.amplitude, 0.0f);
  EXPECT_EQ(still.bob.phase.current, 0.0f);
}

TEST_F(CoreWidgets, ScrollingPictureShowsItsColumnsShifted) {
  // Column c of the picture is red c & 255, green c >> 8.
  const std::string strip = tga32("s.tga", 300, 10, [](int x, int) { return 0xFF000000u | (x & 255) << 16 | (x >> 8) << 8; });
  const std::string narrow = tga32("n.tga", 80, 10, [](int x, int) { return 0xFF000000u | u32(x) << 16; });
  const std::string file = text("r.ini", "[Left]\nx=10\ny=10\nxs=200\nys=10\nperiod=1000\nignore=" + strip +
                                             "\n[Right]\nx=10\ny=10\nxs=200\nys=10\nperiod=1000\nisMoveRight=1\nignore=" +
                                             strip + "\n[Narrow]\nx=10\ny=10\nxs=200\nys=10\nperiod=1000\nignore=" +
                                             narrow + "\n");
  struct Case {
    const char* section;
    f32 offset;
    std::vector<std::pair<int, int>> columns;  // window column, picture column
  } cases[] = {
      {"Left", 150, {{0, 150}, {149, 299}, {150, 0}, {199, 49}}},
      {"Left", 0, {{0, 0}, {199, 199}}},
      {"Right", 150, {{0, 250}, {49, 299}, {50, 0}, {199, 149}}},
      {"Right", 0, {{0, 100}, {199, 299}}},
      {"Narrow", 30, {{0, 30}, {49, 79}, {50, 0}, {130, 0}, {199, 69}}},
  };
  for (const Case& c : cases) {
    Core::UIRollingSprite r;
    r.LoadFromIni(file.c_str(), c.section);
    r.offset.current = c.offset;
    grBeginFrame();
    EXPECT_EQ(r.Draw(), 0);
    for (auto [wc, pc] : c.columns) {
      EXPECT_EQ(r.SourceColumn(wc), pc) << c.section << " " << c.offset << " column " << wc;
      const u32 want = c.section[0] == 'N' ? u32(pc) << 16 : u32(pc & 255) << 16 | u32(pc >> 8) << 8;
      EXPECT_EQ(at(10 + wc, 15), want) << c.section << " " << c.offset << " column " << wc;
    }
  }
  Core::UIRollingSprite r;  // the offset runs over one picture width per period, again and again
  r.LoadFromIni(file.c_str(), "Left");
  for (int i = 0; i < 20; ++i) r.Update(25);
  EXPECT_NEAR(r.offset.current, 150.0f, 0.01f);
  for (int i = 0; i < 20; ++i) r.Update(25);
  EXPECT_EQ(r.offset.current, 0.0f);
}

TEST_F(CoreWidgets, IconNumberEndsAtItsAnchor) {
  const std::string pic = solid("i.tga", 40, 40, 0x0000FF);
  Core::UIIconWithNumber icon;
  icon.LoadFromIni(text("i.ini", "[I]\nx=100\ny=100\nnormal=" + pic + "\nnumberX=10\nnumberY=-5\nname=A\n").c_str(), "I");
  icon.TakeFont(blockFont());
  EXPECT_EQ(icon.Draw(), 0);
  // Anchor (100 + 20 + 10, 100 + 20 - 5) = (130, 115): the 10-wide glyph ends there, centred on 115.
  EXPECT_EQ(at(120, 106), 0xFFFFFFu);
  EXPECT_EQ(at(129, 124), 0xFFFFFFu);
  EXPECT_EQ(at(130, 115), 0x0000FFu);  // the picture, and no text of its own
  EXPECT_EQ(at(119, 115), 0x0000FFu);
  EXPECT_EQ(icon.font, font);
}

// A child counting the state changes that go through SetState (those play the state sounds).
class Counted : public Probe {
public:
  using Probe::Probe;
  void SetState(int s) override {
    ++setStates;
    Probe::SetState(s);
  }
  int setStates = 0;
};

TEST_F(CoreWidgets, MouseTestFollowsThePointer) {
  Core::UIWndWithMouseTest w;
  Counted* a = new Counted(&journal, "a");
  Counted* b = new Counted(&journal, "b");
  Counted* off = new Counted(&journal, "off");
  for (Counted* c : {a, b, off}) {
    w.AddChild(c);
    c->xs = c->ys = 10;
  }
  b->x = 20;
  off->x = 40;
  off->state = kUIIgnore;  // takes no focus
  w.focus = -1;
  struct Step {
    int px, py;
    int focus;
    i8 a, b;
    int setStates;  // through SetState on this move
    const char* movedTo;
  } steps[] = {
      {5, 5, 0, kUIActive, kUINormal, 1, "a move"},
      {25, 5, 1, kUINormal, kUIActive, 2, "b move"},
      {45, 5, -1, kUINormal, kUINormal, 0, nullptr},  // over nothing that takes focus
      {5, 5, 0, kUIActive, kUINormal, 1, "a move"},
  };
  for (const Step& s : steps) {
    journal.clear();
    const int before = a->setStates + b->setStates + off->setStates;
    EXPECT_EQ(w.OnMouseMove(0, uiPoint(s.px, s.py)), 0);
    EXPECT_EQ(w.focus, s.focus) << s.px;
    EXPECT_EQ(a->state, s.a) << s.px;
    EXPECT_EQ(b->state, s.b) << s.px;
    EXPECT_EQ(a->setStates + b->setStates + off->setStates - before, s.setStates) << s.px;
    EXPECT_EQ(journal, s.movedTo ? Journal{s.movedTo} : Journal{}) << s.px;
  }
  a->state = kUIPress;  // pressed, and the pointer leaves it
  EXPECT_EQ(w.OnMouseMove(0, uiPoint(100, 100)), 0);
  EXPECT_EQ(a->state, kUINormal);
  EXPECT_EQ(w.focus, -1);
  a->SetHidden(true);  // a hidden child takes no focus
  w.OnMouseMove(0, uiPoint(5, 5));
  EXPECT_EQ(w.focus, -1);
  journal.clear();
  w.Draw();
  EXPECT_EQ(journal.size(), 3u);
  journal.clear();
  w.SetHidden(true);
  EXPECT_EQ(w.Draw(), 0);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace uitest
