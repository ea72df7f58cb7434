// The game logo: its three layers from the logo content file, whatever file the logo comes
// from, placed at the logo; the front gives the logo its size and the layers take its width.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/ui/menu/game_logo.h"
#include "game/ui/widgets/layout.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

class GameLogo : public WidgetSoftTest {
protected:
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    text("data/menu/gameLogo.ini",
         "[Front]\ntype=sprite\nstage=1\nx=0\ny=0\nxs=240\nys=96\n"
         "[Smoke]\ntype=sprite\nstage=1\nx=10\ny=0\nxs=5\nys=40\n"
         "[Clouds]\ntype=sprite\nstage=1\nx=0\ny=66\nys=30\n");
    text("data/menu/some.ini", "[Main]\nxs=1024\nys=768\n[Logo]\ntype=gameLogo\nx=300\ny=50\n");
    iniFreeAll();
  }
};

TEST_F(GameLogo, LayersFromTheLogoFileAtTheLogo) {
  UIWnd parent;
  UIWnd* logo = CreateLayoutChild(&parent, "data/menu/some.ini", "Logo", true);
  ASSERT_NE(dynamic_cast<Menu::UIGameLogo*>(logo), nullptr);
  EXPECT_EQ(logo->xs, 240);
  EXPECT_EQ(logo->ys, 96);
  std::vector<std::string> names;
  for (int i = 0; i < logo->ChildCount(); ++i) names.push_back(logo->Child(i)->GetSectionName());
  EXPECT_EQ(names, (std::vector<std::string>{"Front", "Smoke", "Clouds"}));
  struct Case {
    int child, x, y, xs, ys;
  } cases[] = {{0, 300, 50, 240, 96}, {1, 310, 50, 240, 40}, {2, 300, 116, 240, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    const UIWnd* w = logo->Child(c.child);
    EXPECT_EQ(w->x, c.x);
    EXPECT_EQ(w->y, c.y);
    EXPECT_EQ(w->xs, c.xs);
    EXPECT_EQ(w->ys, c.ys);
  }
}

TEST_F(GameLogo, WithoutTheLogoFileOnlyTheWindow) {
  std::remove("data/menu/gameLogo.ini");
  iniFreeAll();
  UIWnd parent;
  UIWnd* logo = CreateLayoutChild(&parent, "data/menu/some.ini", "Logo", true);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->ChildCount(), 0);
  EXPECT_EQ(logo->x, 300);
}

}  // namespace
}  // namespace uitest
