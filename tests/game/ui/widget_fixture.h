#pragma once
// The game widgets on the software device: solid sprites, a font of 10-pixel blocks and a
// window that records the commands reaching it.
#include <unistd.h>

#include <string>

#include "engine/gr/font.h"
#include "engine/sys/ini.h"
#include "tests/sprites/sprite_fixture.h"
#include "tests/ui/ui_probe.h"

namespace uitest {

class WidgetSoftTest : public sprtest::SpriteSoftTest {
protected:
  void TearDown() override {
    if (!home.empty()) {
      EXPECT_EQ(chdir(home.c_str()), 0);
    }
    while (screen.Child(0)) screen.RemoveChild(screen.Child(0));
    grReleaseFont(font);
    font = nullptr;
    UIWnd::boundsFlag = 0;
    iniFreeAll();
    SpriteSoftTest::TearDown();
  }
  // A font whose glyph "A" is a white block 10 x 20; line height 20, so a space is 10 wide.
  CGraphFont* blockFont() {
    if (font) return font;
    const std::string image = tga32("block.tga", 16, 20, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0u; });
    text("block.fh", "0 20 1\n65 0 0 10\n");
    font = grLoadFont(image.c_str(), nullptr);
    return font;
  }
  // A w x h picture of one opaque colour (0xRRGGBB), by file name below the test folder.
  std::string solid(const std::string& name, int w, int h, u32 rgb) {
    return tga32(name, w, h, [rgb](int, int) { return 0xFF000000u | rgb; });
  }
  // Makes the test's folder the current one (content paths such as "data/menu/dialog.ini" are
  // read from there) until the test ends.
  void enterTestFolder() {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    home = here;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  int commandsFrom(const char* name) const {
    int n = 0;
    for (const std::string& l : journal) n += l == std::string("screen command ") + name;
    return n;
  }

  CGraphFont* font = nullptr;
  std::string home;
  Journal journal;
  Probe screen{&journal, "screen"};
};

}  // namespace uitest
