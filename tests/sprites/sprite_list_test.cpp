// Sprite list files: every section loads a sprite or a font, and releasing the list frees them.
#include "engine/gr/sprite_list.h"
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

}  // namespace
}  // namespace sprtest
