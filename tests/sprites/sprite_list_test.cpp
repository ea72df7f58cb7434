// Sprite list files: every section loads a sprite or a font, and releasing the list frees them.
#include "engine/gr/sprite_list.h"
#include "engine/gr/font.h"
#include "engine/gr/res_list.h"
#include "engine/sys/ini.h"
#include "tests/sprites/sprite_fixture.h"

namespace sprtest {
namespace {

u32 white(int, int) { return 0xFFFFFFFF; }

// Section names longer than a sprite name keeps (63 characters) are cut on load; the release
// must find the sprite under the same cut name (once it did not, and the sprite stayed listed).
TEST_F(SpriteTest, ReleasingAListFreesSpritesOfLongSectionNames) {
  const std::string image = tga32("a.tga", 4, 4, white);
  const std::string longName(80, 'L');
  const std::string list = text("list.ini", "[short]\nname=" + image + "\n[" + longName + "]\nname=" + image +
                                                "\n[" + longName.substr(0, 70) + "x]\nname=" + image + "\n");
  grLoadSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 3);
  grReleaseSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 0);
  iniFreeAll();
}

// A font loaded by name before its list (a loading screen's text) stays its holder's: releasing
// the list lets go of the list's own font (once it let go of the first one, which its holders
// then freed twice, and the list's font was left over).
TEST_F(SpriteTest, AListReleasesItsOwnFontNotOneLoadedBeforeIt) {
  const std::string image = tga32("f.tga", 16, 20, white);
  text("f.fh", "0 20 1\n65 0 0 10\n");
  const std::string list = text("fonts.ini", "[" + image + "]\nname=" + image + "\nfont=1\n");
  CGraphFont* early = grLoadFont(image.c_str(), nullptr);
  ASSERT_NE(early, nullptr);
  grLoadSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 2);
  grReleaseSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 1);
  EXPECT_EQ(early->refCount, 1);
  EXPECT_TRUE(grSpriteList().Contains(early));
  grReleaseFont(early);
  EXPECT_EQ(spriteCount(), 0);
  iniFreeAll();
}

}  // namespace
}  // namespace sprtest
