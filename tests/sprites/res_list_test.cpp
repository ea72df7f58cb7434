// Resource lists, sprite list files and the graphics dump.
#include <sys/wait.h>
#include <unistd.h>

#include "engine/gr/gr_stats.h"
#include "engine/gr/sprite_list.h"
#include "engine/sys/mem.h"
#include "tests/sprites/sprite_fixture.h"

namespace sprtest {
namespace {

int item[400];  // addresses to store

TEST(CounterList, GrowsByHalfAndReusesFreedSlots) {
  // Add returns the slot it used. The 201st item does not fit, and the capacity grows by half, 200
  // to 300, with all stored pointers kept in their slots.
  CBaseCounterManager list(200);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(list.Add(&item[i]), i);
  EXPECT_EQ(list.capacity, 200);
  EXPECT_EQ(list.Add(&item[200]), 200);
  EXPECT_EQ(list.capacity, 300);
  for (int i = 0; i <= 200; ++i) ASSERT_EQ(list.Get(i), &item[i]);
  // Remove hands back the pointer it found, or null for one that is not stored, as on the second
  // call.
  EXPECT_EQ(list.Remove(&item[7]), &item[7]);
  EXPECT_EQ(list.Remove(&item[7]), nullptr);
  EXPECT_EQ(list.Remove(&item[399]), nullptr);
  // count is the number of slots in use up to the last one, holes included, so it stays 201 after
  // the removal. The next Add fills hole 7 before it appends.
  EXPECT_EQ(list.count, 201);
  EXPECT_EQ(list.Add(&item[300]), 7);
  EXPECT_EQ(list.count, 201);
}

TEST(CounterList, GrowsFromNoOrOneSlot) {
  for (int start : {0, 1}) {
    CBaseCounterManager list(start);
    // Half of a small capacity rounds down to nothing, so growth is by at least one slot: 0, 1, 2,
    // 3, 4, then 6. The sixth item fits without growing.
    int expected[] = {1, 2, 3, 4, 6, 6};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(list.Add(&item[i]), i);
      EXPECT_EQ(list.capacity, std::max(expected[i], start)) << start << " after " << i + 1;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Get(i), &item[i]);
  }
}

TEST(CounterList, WalksAndLookupsSkipEmptySlots) {
  CBaseCounterManager list(4);
  CSpriteExt a, b;
  a.name = "data/A.tga";
  b.name = "data/b.tga";
  list.Add(&a);
  list.Add(&b);
  list.Remove(&a);
  // Names match without regard to case or to the direction of the slashes. Slot 0 is empty at this
  // point, so the search must step over a null pointer.
  EXPECT_EQ(list.FindSprite("DATA\\B.TGA"), &b);
  EXPECT_EQ(list.FindSprite("data/a.tga"), nullptr);
  EXPECT_EQ(list.FindSprite(nullptr), nullptr);
  int visited = 0;
  list.ForEach<CSpriteExt>([&](CSpriteExt* s) {
    EXPECT_EQ(s, &b);
    ++visited;
  });
  EXPECT_EQ(visited, 1);
  // Reserve with nothing to keep drops the table but not the objects, which live on the stack
  // here. A later Add grows it again from no slots.
  list.Reserve(0, 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.capacity, 0);
  EXPECT_EQ(list.Add(&a), 0);
}

TEST(CounterList, ReserveKeepsTheFirstItemsAndFreeAllReleasesThem) {
  CBaseCounterManager list(2);
  for (int i = 0; i < 5; ++i) list.Add(memAlloc(16));
  // Remembered before Reserve, after which the list no longer knows items 3 and 4.
  void* kept[3] = {list.Get(0), list.Get(1), list.Get(2)};
  void* dropped[2] = {list.Get(3), list.Get(4)};
  list.Reserve(10, 3);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.capacity, 10);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Get(i), kept[i]);
  // A negative number keeps the items there are; 0 would drop them.
  list.Reserve(20, -1);
  EXPECT_EQ(list.count, 3);
  // Reserve forgets the items past the kept ones without releasing them, so they are freed here.
  // FreeAll then releases the other three with their table.
  for (void* p : dropped) memFree(p);
  list.FreeAll();
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.capacity, 0);
}

TEST_F(SpriteTest, DeletingTheListTracesSpritesStillReferenced) {
  CSprite* s = grLoadSprite(tga24("leak.tga", 8, 8, [](int, int) { return 0u; }).c_str(), nullptr, 0);
  // Two loads against one release leave a reference open when grDone deletes the list, and the
  // trace names the file.
  grLoadSprite(dir.file("leak.tga").c_str(), nullptr, 0);
  grReleaseSprite(s);
  grDone();
  EXPECT_EQ(spriteCount(), 0);
  ASSERT_FALSE(host->traces.empty());
  EXPECT_EQ(host->traces.back(), "CBaseCounterManager: " + dir.file("leak.tga") + "\n");
}

class SpriteListTest : public SpriteTest {
protected:
  std::string list;
  void SetUp() override {
    SpriteTest::SetUp();
    // The 16 x 256 strip serves two sections: split in 4 it gives frames of 64 rows, while
    // [Backwards] leaves it whole. The glyph image of 40 rows at line height 20 gives two style
    // rows, and gone.tga is not written at all.
    std::string strip = tga24("strip.tga", 16, 256, [](int, int y) { return static_cast<u32>(y); });
    std::string glyphs = tga24("font.tga", 64, 40, [](int, int) { return 0xFFFFFFu; });
    text("font.fh", "0 20 1\n65 0 0 7\n");
    list = text("list.ini", "[Anim]\nname=" + strip + "\nlength=4\ntime=400\n[Glyphs]\nname=" + glyphs +
                                "\nfont=1\n[Backwards]\nname=" + strip + "\nlength=-2\ntime=300\n[Gone]\nname=" +
                                dir.file("gone.tga") + "\n");
  }
};

TEST_F(SpriteListTest, SectionsBecomeSpritesAndFonts) {
  grLoadSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 4);
  // An entry is found by its section name, whatever the case, and not by its file name.
  CSpriteExt* anim = grSpriteList().FindSprite("anim");
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->frameHeight, 64);
  EXPECT_EQ(anim->frameCount, 4);
  // 400 units over 4 frames make 100 a frame: 100 is already frame 1, and 399 is still frame 3.
  EXPECT_EQ(anim->GetFrame(100), 1);
  EXPECT_EQ(anim->GetFrame(399), 3);
  CSpriteExt* glyphs = grSpriteList().FindSprite("Glyphs");
  ASSERT_TRUE(glyphs);
  // The kind is tested before the cast, since static_cast itself checks nothing and a plain sprite
  // lacks the font fields.
  ASSERT_EQ(glyphs->kind, kSpriteFont);
  auto* font = static_cast<CGraphFont*>(glyphs);
  EXPECT_EQ(grTextWidth(font, "AA", -1), 14);
  EXPECT_EQ(font->StyleRows(), 2);
  CSpriteExt* backwards = grSpriteList().FindSprite("Backwards");
  EXPECT_EQ(backwards->frameCount, 1);  // a negative length counts as none
  EXPECT_EQ(backwards->frameHeight, 256);
  // A missing file still leaves an entry, with width 0, so lookups by name succeed and the release
  // below has something to match.
  CSpriteExt* gone = grSpriteList().FindSprite("Gone");
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->width, 0);
  EXPECT_TRUE(hasMessage("file not found: Gone"));
  grReleaseSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 0);
}

TEST_F(SpriteListTest, LoadingTwiceMakesEveryEntryTwice) {
  grLoadSpriteList(list.c_str());
  // A second load does not share the first one's entries: four more are made, and each release
  // takes out one set.
  grLoadSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 8);
  grReleaseSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 4);
  grReleaseSpriteList(list.c_str());
  EXPECT_EQ(spriteCount(), 0);
  // The pages go with the last sprites that used them.
  EXPECT_EQ(pageCount(), 0);
  grLoadSpriteList(nullptr);
  grLoadSpriteList("");
  // A list file that does not exist is passed over without an effect on the test.
  grReleaseSpriteList(dir.file("absent.ini").c_str());
}

// Travels through the void pointer of runInChild. It holds a pointer to the host's error list, so
// it and that list must outlive the call.
struct DumpRun {
  SpriteTest* test;
  std::string folder;
  std::vector<std::string>* errors;
};

int dumpInFolder(void* argument) {
  auto* run = static_cast<DumpRun*>(argument);
  // The dump writes into the current folder. Changing that affects a whole process, so this runs
  // in a child; each return code names the check that failed, 0 being success.
  if (chdir(run->folder.c_str()) != 0) return 10;
  grDBGOut();
  for (const char* name : {"000.tga", "001.tga", "002.tga"})
    if (!testsupport::fileExistsOnDisk(run->folder + "/" + name)) return 11;
  // Three pages must give files 000 to 002 and no fourth.
  if (testsupport::fileExistsOnDisk(run->folder + "/003.tga")) return 12;
  const std::vector<std::string>& e = *run->errors;
  // The size is tested first, as the lines below index up to e[10]. Entries 0 and 1 are sprites, 2
  // the heading, 3 the first counter and 10 the last.
  if (e.size() != 2 + 1 + 8) return 13;  // sprites 1 and 2 (not 0), the heading, eight counters
  if (e[0].rfind("Sprite[1]: 256x256x1   ", 0) != 0) return 14;
  if (e[2] != "STATISTICS:\n" || e[3] != "SetMaterial = 0\n" || e[10] != "NumberVertex = 0\n") return 15;
  return 0;
}

TEST_F(SpriteTest, GraphicsDumpWritesEveryPageAndTheCounters) {
  auto white = [](int, int) { return 0xFFFFFFu; };
  CSprite* sprites[3];
  // At 256 x 256 each sprite fills a page by itself, so three sprites need three pages.
  for (int i = 0; i < 3; ++i) sprites[i] = grLoadSprite(tga24("p" + std::to_string(i) + ".tga", 256, 256, white).c_str(), nullptr, 0);
  EXPECT_EQ(pageCount(), 3);
  grBeginFrame();
  grFlip();  // counters from zero
  // Cleared after loading, so that the first entry is the dump's first line.
  host->errors.clear();
  testsupport::TempDir out;
  DumpRun run{this, out.path(), &host->errors};
  int status = testsupport::runInChild(dumpInFolder, &run);
  // WEXITSTATUS has a meaning just for a child that ended normally, so a crash must stop the test
  // here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (CSprite* s : sprites) grReleaseSprite(s);
}

}  // namespace
}  // namespace sprtest
