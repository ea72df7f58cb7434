// The animation registry: the file's attributes to records, lookups, group loads and reference
// counts, dumps, bad files, and the render mutex around sprite loads.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "game/core/util/app_loading.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"
#include "game/core/util/name_hash.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using animtest::AnimationsXml;
using animtest::RegistryTest;

std::string Element(const std::string& attributes) { return "<Animation " + attributes + "/>"; }

TEST_F(RegistryTest, AttributesBecomeRecords) {
  // The two ids lie on either side of the length limit: 49 characters are kept, while 50 leave the
  // record with an empty id and key 0. A path of 300 characters is kept whole.
  const std::string id49(49, 'i'), id50(50, 'j'), longPath(300, 'p');
  struct Case {
    std::string element;
    std::string id;  // "" when the record keeps key 0
    std::string path, alpha, group;
    // A period that is 0, negative or not a number becomes 1000. Frame counts are expected modulo
    // 128, with 0 raised to 1: 130 gives 2, while 128 and 0 both give 1.
    i32 period, frames;
    // The 63 of the "full" row has six bits set: kAnimCentred, which a record has by default, and
    // one for each of the five is* attributes. An attribute of "0" sets nothing.
    u8 flags;
  } cases[] = {
      {Element("id=\"defaults\""), "defaults", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"full\" group=\"always\" path=\"a/b.tga\" alpha=\"a/_b.tga\" period=\"400\" frames=\"3\" "
               "isLoop=\"1\" isFlipX=\"1\" isFlipY=\"1\" isReverse=\"1\" isAdd=\"1\""),
       "full", "a/b.tga", "a/_b.tga", "always", 400, 3, 63},
      {Element("id=\"" + id49 + "\" path=\"k49\""), id49, "k49", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"" + id50 + "\" path=\"k50\""), "", "k50", "", "", 1000, 1, kAnimCentred},
      {Element("path=\"noid\" isLoop=\"1\""), "", "noid", "", "", 1000, 1, kAnimCentred | kAnimLoop},
      {Element("id=\"f130\" frames=\"130\""), "f130", "", "", "", 1000, 2, kAnimCentred},
      {Element("id=\"f0\" frames=\"0\""), "f0", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"f128\" frames=\"128\""), "f128", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"p0\" period=\"0\""), "p0", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"pText\" period=\"soon\""), "pText", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"pNeg\" period=\"-40\""), "pNeg", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"loop0\" isLoop=\"0\" isAdd=\"0\""), "loop0", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"longGroup\" group=\"abcdefghij\""), "longGroup", "", "", "", 1000, 1, kAnimCentred},
      {Element("id=\"group9\" group=\"abcdefghi\""), "group9", "", "", "abcdefghi", 1000, 1, kAnimCentred},
      {Element("id=\"longPath\" path=\"" + longPath + "\""), "longPath", longPath, "", "", 1000, 1, kAnimCentred},
      {"<Set><Deeper><ANIMATION id=\"upper\" period=\"250\"/></Deeper></Set>", "upper", "", "", "", 250, 1,
       kAnimCentred},
  };
  // Neither name is Animation as a whole, so neither may become a record. The "upper" row shows
  // that case and nesting depth don't matter.
  std::vector<std::string> elements = {"<Anim id=\"ignored\"/>", "<Animations id=\"ignored2\"/>"};
  for (const Case& c : cases) elements.push_back(c.element);
  ASSERT_TRUE(LoadXml(AnimationsXml(elements)));
  // Compared with the number of cases, so the two ignored elements or a dropped duplicate of key 0
  // would show up here.
  EXPECT_EQ(registry.Count(), static_cast<i32>(std::size(cases)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    i32 index = -1;
    if (!c.id.empty()) {
      index = registry.FindIndex(HashString(c.id.c_str()));
    } else {
      // Key 0 can't be looked up, so a record without an id is found by its path, which is unique
      // among these rows. Should none match, index stays -1, and Record accepts that before the
      // assertion below stops the test.
      for (i32 i = 0; i < registry.Count(); ++i)
        if (registry.Record(i).path == c.path) index = i;
      EXPECT_EQ(registry.Record(index).prototype.idKey, 0u);
    }
    ASSERT_GE(index, 0);
    const Core::cAnimationRecord& r = registry.Record(index);
    EXPECT_EQ(r.id, c.id);
    EXPECT_EQ(r.path, c.path);
    // alpha is a pointer that is null when the file names no alpha path, which the table writes as
    // "".
    EXPECT_EQ(r.alpha ? *r.alpha : std::string(), c.alpha);
    EXPECT_EQ(r.group, c.group);
    // A group name of nine characters is kept and one of ten is dropped whole, not cut. The key
    // follows the stored name, so it is then the hash of "".
    EXPECT_EQ(r.groupKey, HashString(c.group.c_str()));
    EXPECT_EQ(r.prototype.Period(), c.period);
    EXPECT_EQ(r.prototype.FrameCount(), c.frames);
    EXPECT_EQ(r.prototype.flags, c.flags);
    // Reading the file makes records at rest: the clock is finished, there is no sprite and nobody
    // holds a reference. Sprites come later, through Get or LoadGroup.
    EXPECT_EQ(r.prototype.clock.flags, kTimerFinished);
    EXPECT_EQ(r.prototype.sprite, nullptr);
    EXPECT_EQ(r.refCount.load(), 0);
  }
  EXPECT_EQ(registry.Get("ignored"), nullptr);
  // Records are kept in ascending order of key. Equal keys are allowed, as here for the records
  // that have key 0.
  for (i32 i = 1; i < registry.Count(); ++i)
    EXPECT_LE(registry.Record(i - 1).prototype.idKey, registry.Record(i).prototype.idKey);
}

TEST_F(RegistryTest, LookupsFindTheFirstOfADuplicatedId) {
  std::vector<std::string> elements;
  for (int i = 0; i < 20; ++i) elements.push_back(Element("id=\"n" + std::to_string(i) + "\" path=\"n.tga\""));
  // The first "dup" goes in among the n records and the other two after them all, so the three
  // must be brought together by key without losing their file order.
  elements.insert(elements.begin() + 5, Element("id=\"dup\" path=\"first.tga\""));
  elements.push_back(Element("id=\"dup\" path=\"second.tga\""));
  elements.push_back(Element("id=\"dup\" path=\"third.tga\""));
  ASSERT_TRUE(LoadXml(AnimationsXml(elements)));
  const cAnimation* dup = registry.Get("dup");
  ASSERT_NE(dup, nullptr);
  // One sprite in total: the load of the file made none, and Get made one for the record it
  // returned but none for the other two duplicates.
  ASSERT_EQ(sprites.made.size(), 1u);
  EXPECT_EQ(sprites.made[0]->path, "first.tga");
  EXPECT_EQ(registry.GetName(HashString("dup")), std::string("dup"));
  EXPECT_EQ(registry.GetByHash(HashString("n7")), registry.Get("n7"));
  EXPECT_EQ(registry.Get("n7")->idKey, HashString("n7"));
}

// Two ids of one key (MurmurHash2, seed 12345): each name finds its own record, the key alone
// the first of them in file order, and a third name of that key nothing.
constexpr const char* kSharedKeyA = "anim64142";
constexpr const char* kSharedKeyB = "anim624603";

TEST_F(RegistryTest, IdsThatShareAKeyAreToldApartByName) {
  // B stands before A in the file, so a lookup by key alone must give B. A appears twice, so its
  // name must lead past B and stop at a.tga, not a2.tga.
  const u32 key = HashString(kSharedKeyA);
  // Without a real collision the rest of the test would pass and prove nothing, so this is checked
  // first.
  ASSERT_EQ(HashString(kSharedKeyB), key);
  ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"n1\" path=\"n1.tga\""),
                                     Element("id=\"" + std::string(kSharedKeyB) + "\" path=\"b.tga\""),
                                     Element("id=\"" + std::string(kSharedKeyA) + "\" path=\"a.tga\""),
                                     Element("id=\"" + std::string(kSharedKeyA) + "\" path=\"a2.tga\""),
                                     Element("id=\"n2\" path=\"n2.tga\"")})));
  struct Case {
    const char* name;
    const char* path;
  } cases[] = {{kSharedKeyA, "a.tga"}, {kSharedKeyB, "b.tga"}, {"n1", "n1.tga"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const i32 index = registry.FindNamed(c.name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(registry.Record(index).id, c.name);
    EXPECT_EQ(registry.Record(index).path, c.path);
    const cAnimation* anim = registry.Get(c.name);
    EXPECT_EQ(anim, &registry.Record(index).prototype);
    ASSERT_FALSE(sprites.made.empty());
    // The sprite just made is the last one only because each name is asked for here for the first
    // time. A repeated name in the table would find its sprite loaded and add none.
    EXPECT_EQ(sprites.made.back()->path, c.path);
  }
  EXPECT_NE(registry.Get(kSharedKeyA), registry.Get(kSharedKeyB));
  EXPECT_EQ(registry.GetByHash(key), registry.Get(kSharedKeyB));
  EXPECT_EQ(registry.FindIndex(key), registry.FindNamed(kSharedKeyB));
  EXPECT_EQ(registry.GetName(key), std::string(kSharedKeyB));
  // A name that isn't in the file gives -1 and not the place of a neighbour.
  EXPECT_EQ(registry.FindNamed("unknown"), -1);
}

TEST_F(RegistryTest, UnknownNamesAndKeyZeroFindNothingAndLogNothing) {
  testsupport::TempDir logDir;
  const std::string logFile = logDir.file("log.txt");
  ASSERT_TRUE(GameLogOpen(logFile.c_str()));
  // With this switch on, Get writes a line when it has to load a sprite that no group load brought
  // in.
  SetDebugSwitch(DebugSwitch::Game_Dump_Animations, 1);
  ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"known\" path=\"k.tga\""), Element("path=\"nameless.tga\"")})));
  EXPECT_EQ(registry.Get("unknown"), nullptr);
  // An empty name must not find the record without an id, although that record exists here with
  // key 0.
  EXPECT_EQ(registry.Get(""), nullptr);
  EXPECT_EQ(registry.Get(nullptr), nullptr);
  EXPECT_EQ(registry.GetByHash(0), nullptr);
  EXPECT_EQ(registry.GetName(0), nullptr);
  EXPECT_EQ(registry.GetName(HashString("unknown")), nullptr);
  EXPECT_EQ(registry.FindIndex(0), -1);
  EXPECT_NE(registry.Get("known"), nullptr);
  EXPECT_NE(registry.Get("known"), nullptr);  // loaded now: logged once
  // An index below 0 or at Count gives an empty record, so a failed lookup can be passed straight
  // to Record.
  EXPECT_EQ(registry.Record(-1).path, "");
  EXPECT_EQ(registry.Record(registry.Count()).path, "");
  // The switch outlives the test, so it is put back for those that follow.
  SetDebugSwitch(DebugSwitch::Game_Dump_Animations, 0);
  GameLogClose();
  // The whole log is compared, so a line from one of the failed lookups would fail here. The
  // refNum of 0 shows that Get loads a sprite without taking a reference.
  EXPECT_EQ(testsupport::readFile(logFile), "[cAnimationManager] known loaded on demand refNum : 0\n");
  EXPECT_EQ(sprites.loads, 1);
}

TEST_F(RegistryTest, GroupsCountReferencesAndKeepSpritesUntilTheLastRelease) {
  ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"a\" group=\"skin1\" path=\"a.tga\" frames=\"4\" period=\"400\""),
                                     Element("id=\"b\" group=\"skin1\" path=\"b.tga\""),
                                     Element("id=\"c\" group=\"skin2\" path=\"c.tga\""),
                                     Element("id=\"d\" path=\"d.tga\"")})));
  // Both helpers look the record up again on each call, so they show its present state.
  auto count = [&](const char* id) { return registry.Record(registry.FindIndex(HashString(id))).refCount.load(); };
  auto sprite = [&](const char* id) { return registry.Record(registry.FindIndex(HashString(id))).prototype.sprite; };
  registry.LoadGroup("skin1");
  registry.LoadGroup("skin1");
  EXPECT_EQ(count("a"), 2);
  EXPECT_EQ(count("b"), 2);
  EXPECT_EQ(count("c"), 0);
  EXPECT_EQ(sprites.loads, 2);  // once per record
  ASSERT_NE(sprite("a"), nullptr);
  // The period and frame count of the record are handed to the sprite once it has loaded, through
  // SetAnim of the layer.
  EXPECT_EQ(grSpriteExt(sprite("a"))->animTime, 400);
  EXPECT_EQ(grSpriteExt(sprite("a"))->frameCount, 4);
  registry.ReleaseGroup("skin1");
  EXPECT_EQ(count("a"), 1);
  // One of the two group references is left, which is enough to keep the sprite.
  EXPECT_NE(sprite("a"), nullptr);
  registry.ReleaseGroup("skin1");
  EXPECT_EQ(sprite("a"), nullptr);
  // Also covers b, whose sprite isn't looked at by itself.
  EXPECT_EQ(sprites.Alive(), 0);
  registry.ReleaseGroup("skin1");  // stops at 0
  EXPECT_EQ(count("a"), 0);

  registry.LoadGroup("");  // the records without a group
  EXPECT_EQ(count("d"), 1);
  EXPECT_EQ(count("c"), 0);
  // A null name means no group at all, unlike "", so d isn't counted a second time.
  registry.LoadGroup(nullptr);
  EXPECT_EQ(count("d"), 1);

  // A release at 0 keeps the count at 0 and the sprite.
  ASSERT_NE(registry.Get("c"), nullptr);
  ASSERT_NE(sprite("c"), nullptr);
  registry.Release(HashString("c"));
  EXPECT_EQ(count("c"), 0);
  EXPECT_NE(sprite("c"), nullptr);
  // A key without a record is ignored.
  registry.Release(HashString("nothing"));

  // Handles take and give back references; the last one lets the sprite go.
  {
    cAnimation h1, h2;
    // Assign takes the first reference and the copy to h2 the second. The end of the block gives
    // them back, 2 to 1 to 0, and the step to 0 releases the sprite that Get had loaded.
    h1.Assign(*registry.Get("c"));
    h2 = h1;
    EXPECT_EQ(count("c"), 2);
  }
  EXPECT_EQ(count("c"), 0);
  EXPECT_EQ(sprite("c"), nullptr);
}

TEST_F(RegistryTest, ASpriteThatDoesNotLoadIsTriedAgain) {
  sprites.missing = {"gone.tga"};
  ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"gone\" path=\"gone.tga\"")})));
  const cAnimation* a = registry.Get("gone");
  // The record is returned even though its sprite is missing, so a caller has to look at the
  // sprite itself.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->sprite, nullptr);
  registry.Get("gone");
  // The fake counts failed loads too: a sprite left null makes each Get try once more.
  EXPECT_EQ(sprites.loads, 2);
}

TEST_F(RegistryTest, ReloadingKeepsTheSpritesHandlesStillHold) {
  ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"held\" path=\"h.tga\""), Element("id=\"free\" path=\"f.tga\"")})));
  // Loaded first, so it is made[0] and "held" is made[1]. Get takes no reference, which leaves
  // this sprite free to go at the reload.
  registry.Get("free");
  {
    cAnimation handle;
    handle.Assign(*registry.Get("held"));
    ASSERT_EQ(sprites.Alive(), 2);
    // The second load replaces the registry's contents while the handle still counts one reference
    // to an old record.
    ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"other\" path=\"o.tga\"")})));
    EXPECT_EQ(sprites.Alive(), 1);  // the free one went; the held one is still drawn
    EXPECT_EQ(sprites.made[1]->path, "h.tga");
    EXPECT_FALSE(sprites.made[1]->released);
  }
  EXPECT_EQ(registry.Count(), 1);
  // The handle has gone after the reload. Its reference belonged to the old record and must not
  // change the count of the one now in slot 0.
  EXPECT_EQ(registry.Record(0).refCount.load(), 0);
}

TEST_F(RegistryTest, DumpListsLoadedRecordsAndTotals) {
  testsupport::TempDir logDir;
  const std::string logFile = logDir.file("log.txt");
  ASSERT_TRUE(GameLogOpen(logFile.c_str()));
  // Dumped once while empty: the totals are still written, as 0, between two rules.
  registry.Dump();
  ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"x\" group=\"always\" path=\"x.tga\""),
                                     Element("id=\"y\" path=\"y.tga\""), Element("id=\"z\" path=\"z.tga\"")})));
  // Gives x a sprite and one reference. y and z have no sprite, so they count in the total but get
  // no line of their own.
  registry.LoadGroup("always");
  registry.Dump();
  GameLogClose();
  const std::string rule = "[cAnimationManager::Dump]------------------------------------\n";
  // The two rules in a row are the end of the first dump and the start of the second.
  EXPECT_EQ(testsupport::readFile(logFile), rule +
                                                "[cAnimationManager] loaded 0\n"
                                                "[cAnimationManager] total 0\n" +
                                                rule + rule +
                                                "[cAnimationManager] x - refNum: 1\n"
                                                "[cAnimationManager] loaded 1\n"
                                                "[cAnimationManager] total 3\n" +
                                                rule);
}

TEST_F(RegistryTest, SpritesLoadUnderTheRenderMutexOnlyWhileTheLoaderRuns) {
  ASSERT_TRUE(LoadXml(AnimationsXml({Element("id=\"main\" path=\"m.tga\""),
                                     Element("id=\"thread\" group=\"skin1\" path=\"t.tga\"")})));
  cLoadingThreadSync& sync = LoadingThreadSync();
  registry.Get("main");
  // Set by hand: there is no loading thread here, and the flag alone decides whether the registry
  // takes the mutex.
  sync.running = true;
  registry.LoadGroup("skin1");
  registry.ReleaseGroup("skin1");
  sync.running = false;
  // main was loaded by Get and has no references, so this release does nothing. The next two lines
  // take the count to 1 and back to 0, and that is what lets the sprite go.
  registry.Release(HashString("main"));
  registry.AddReference(HashString("main"));
  registry.Release(HashString("main"));
  EXPECT_EQ(sprites.loadsUnderLock, (std::vector<bool>{false, true}));
  // Two entries, thread's and then main's. A third would mean that the release at count 0 had let
  // the sprite go.
  EXPECT_EQ(sprites.releasesUnderLock, (std::vector<bool>{true, false}));
}

// Each load runs in a child moved to the file's folder, so gerr.log lands there.
struct BadFileRun {
  const char* folder;
  const char* file;
};

// The exit code tells the outcomes apart: 10 for a file that loaded, 0 for a failure with an empty
// registry, 1 for a failure that left records behind and 2 when the folder couldn't be entered.
int LoadInFolder(void* argument) {
  auto* run = static_cast<BadFileRun*>(argument);
  if (chdir(run->folder) != 0) return 2;
  animtest::FakeSpriteLayer layer;
  Core::SetAnimationSpriteLayer(&layer);
  Core::cAnimationManager& registry = Core::AnimationManager();
  const bool loaded = registry.Load(run->file);
  const bool empty = registry.Count() == 0;
  // The layer is a local of this function, so the registry must give up its sprites and the
  // pointer to the layer before it returns.
  registry.Clear();
  Core::SetAnimationSpriteLayer(nullptr);
  return loaded ? 10 : empty ? 0 : 1;
}

TEST(RegistryFiles, BadFilesLeaveTheRegistryEmptyAndAreLogged) {
  std::string deep;
  // 300 levels against a limit of 256. The Animation element lies at the bottom, where a reader
  // without the limit would find it.
  for (int i = 0; i < 300; ++i) deep += "<g>";
  deep += "<Animation id=\"x\"/>";
  for (int i = 0; i < 300; ++i) deep += "</g>";
  std::string deepInComment = "<r><!--";
  // The same 300 tags inside a comment open no elements, so this file must load and log nothing.
  for (int i = 0; i < 300; ++i) deepInComment += "<g>";
  deepInComment += "--><Animation id=\"x\"/></r>";
  struct Case {
    const char* what;
    std::string content;  // "" with missing: no file at all
    bool missing;
    bool loads;
    // A part of the expected log, or "" when nothing may be logged. Byte 57 of the UTF-8 case
    // counts from 0: the declaration takes 38 bytes, <a> 3 and the text up to the x of the id 16,
    // so the \xC7 follows at 57. Row and column of the malformed case count from 1 and point at
    // </a>.
    const char* logged;
  } cases[] = {
      {"missing", "", true, false, "animations file anims.xml not found"},
      {"empty", "", false, false, "animations file anims.xml: "},
      {"malformed", "<a>\n  <Animation id=\"x\">\n</a>", false, false, "anims.xml: Error reading end tag. at row 3, column 1"},
      {"too deep", deep, false, false, "nested deeper than 256"},
      {"deep only in a comment", deepInComment, false, true, ""},
      {"not UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><Animation id=\"x\xC7\"/></a>", false, false,
       "not UTF-8 text at byte 57"},
      {"duplicates", AnimationsXml({Element("id=\"d\""), Element("id=\"d\""), Element("id=\"d\"")}), false, true,
       "animation id d appears more than once"},
      {"ids that share a key", AnimationsXml({Element("id=\"" + std::string(kSharedKeyA) + "\""),
                                              Element("id=\"" + std::string(kSharedKeyB) + "\"")}),
       false, true, ""},
      {"a duplicate among ids that share a key",
       AnimationsXml({Element("id=\"" + std::string(kSharedKeyB) + "\""),
                      Element("id=\"" + std::string(kSharedKeyA) + "\""),
                      Element("id=\"" + std::string(kSharedKeyB) + "\"")}),
       false, true, "animation id anim624603 appears more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    // The missing case writes no file at all, while the empty case writes one of no bytes. Each
    // has its own message.
    if (!c.missing) dir.write("anims.xml", c.content);
    BadFileRun run{dir.path().c_str(), "anims.xml"};
    const int status = testsupport::runInChild(LoadInFolder, &run);
    // A child that crashed has no exit code to compare.
    ASSERT_TRUE(WIFEXITED(status));
    // Codes 1 and 2 match neither value, so leftover records and an unreachable folder both fail
    // here.
    EXPECT_EQ(WEXITSTATUS(status), c.loads ? 10 : 0);
    // A run that logs nothing may leave no log file, which counts as an empty log.
    const std::string log = testsupport::fileExistsOnDisk(dir.file("gerr.log")) ? testsupport::readFile(dir.file("gerr.log")) : "";
    if (*c.logged != '\0') EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    else EXPECT_EQ(log, "");
    if (std::string(c.what).find("duplicate") != std::string::npos) {
      // The first and the last occurrence are at the same place, so there is just one. That the
      // message is there at all was checked above. Three records of id d must still give a single
      // line.
      EXPECT_EQ(log.find("appears more than once"), log.rfind("appears more than once"));  // once per id
    }
  }
}

}  // namespace
