// The sample content made by the content tool loads through the engine: every image as a
// sprite without a message, and the font list with measurable, drawable fonts.
#include "art/art_files.h"
#include "engine/gr/sprite_list.h"
#include "test_paths.h"
#include "tests/sprites/sprite_fixture.h"

#ifdef HV_ARTGEN

namespace sprtest {
namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty, or the loop would not end.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

bool isImage(const std::string& name) {
  // The comparison is case-sensitive, and a name that consists of the ending alone does not count.
  for (const char* ext : {".tga", ".png", ".jpg"})
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) return true;
  return false;
}

class SampleContent : public SpriteTest {
protected:
  std::string data;
  void SetUp() override {
    SpriteTest::SetUp();
    data = dir.file("data");
    // The content is made anew for each test in its temporary folder. A failed assertion in SetUp
    // keeps the test body from running.
    ASSERT_EQ(arttest::runArtgen(data), 0);
  }
};

TEST_F(SampleContent, EveryImageLoadsAsASprite) {
  std::vector<CSprite*> loaded;
  for (const std::string& file : arttest::listFiles(data)) {
    // The part after the last slash, or the whole string if there is none. Images whose own name
    // starts with an underscore are left out.
    std::string name = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    if (!isImage(file) || name[0] == '_') continue;
    CSprite* s = grLoadSprite((data + "/" + file).c_str(), nullptr, 0);
    ASSERT_TRUE(s);
    EXPECT_GT(s->width, 0) << file;
    EXPECT_TRUE(ext(s)->tiles[0].page) << file;
    loaded.push_back(s);
  }
  // Guards against an empty or nearly empty folder, with which the loop above would pass without
  // testing much.
  EXPECT_GT(loaded.size(), 10u);
  // The text after << is evaluated just when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(host->messages.empty()) << host->messages.front();
  for (CSprite* s : loaded) grReleaseSprite(s);
  EXPECT_EQ(pageCount(), 0);
}

TEST_F(SampleContent, TheFontListGivesFontsThatMeasureAndDraw) {
  std::string list = testsupport::readFile(std::string(HV_CONTENT_DIR) + "/fonts/fonts.ini");
  ASSERT_FALSE(list.empty());
  // The list names its images relative to data/; these are pointed at the generated folder before
  // it is loaded.
  std::string ini = text("fonts.ini", replaceAll(list, "name=data/", "name=" + data + "/"));
  grLoadSpriteList(ini.c_str());
  EXPECT_TRUE(host->messages.empty()) << host->messages.front();
  CSpriteExt* flying = grSpriteList().FindSprite("FlyingFont");
  ASSERT_TRUE(flying);
  ASSERT_EQ(flying->kind, kSpriteFont);
  int fonts = 0;
  grBeginFrame();
  grSpriteList().ForEach<CSpriteExt>([&](CSpriteExt* s) {
    // An assertion in the lambda leaves the lambda and not the test. A sprite of another kind is
    // then not counted, which the total of five below also reports.
    ASSERT_EQ(s->kind, kSpriteFont) << s->name;
    auto* font = static_cast<CGraphFont*>(s);
    ++fonts;
    EXPECT_GT(grGetFontHeight(font), 0) << s->name;
    EXPECT_GE(font->StyleRows(), 1) << s->name;
    // The longer text starts with the shorter one, so its width can grow only if the added
    // characters are measured.
    EXPECT_GT(grTextWidth(font, "Hearthvale 30", -1), grTextWidth(font, "Hearth", -1)) << s->name;
    int before = rec->count("DrawPrimitive");
    grDrawText(font, 10, 10, "Wood 12", 0, -1, -1);
    EXPECT_GE(rec->count("DrawPrimitive"), before + 6) << s->name;  // six glyphs; the space draws nothing
  });
  grFlip();
  EXPECT_EQ(fonts, 5);
  // The same rewritten list must be given here, so that the release finds the entries that the
  // load made.
  grReleaseSpriteList(ini.c_str());
  EXPECT_EQ(spriteCount(), 0);
}

}  // namespace
}  // namespace sprtest

#endif
