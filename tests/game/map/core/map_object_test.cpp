/*
 * Checks a single Map::cObject at a time: storage in binary and ini form, the hit test, highlight
 * and animation timing, the fog event, cloning, focus, the parent lookup and drawing. Configure
 * and ConfiguredBlock state the same values once as fields and once as bytes, and the ini test
 * spells them a third time, so a change to one has to be made in all three. Timed tests step the
 * object 25 ms at a time and expect exact values after a counted number of updates. Tests that
 * swap a global or load ini text restore or clear it themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using Map::cObject;
namespace F = Map::ObjectFlags;
using maptest::Bytes;

// An object with a value in every field of its block.
void Configure(cObject& o) {
  // Configure needs a freshly built object, since the two words are appended to whatever is there.
  // SetName also sets the tag, the hash of the name.
  o.type.Append("simple");
  o.subType.Append("deco");
  o.SetName("Deco");
  // The fractions make rounding visible: the block holds 10 and 21, so tests comparing with a
  // loaded object first set this position to whole numbers.
  o.position = {10.4f, 20.6f};
  o.layer = 3;
  o.boundX = 1;
  o.boundY = 2;
  o.boundXS = 3;
  o.boundYS = 4;
  o.supportsAmount = 2;
  o.supports[0] = {5, 6};
  o.supports[1] = {7, 8};
  // The third point is filled although supportsAmount is 2, because both stored forms carry three
  // points whatever the amount says.
  o.supports[2] = {9, 10};
  o.SetFlag(F::Obstacle | F::FogArea, true);
  o.obstacleX = 11;
  o.obstacleY = 12;
  o.obstacleXS = 13;
  o.obstacleYS = 14;
  o.fogAreaDeltaX = 15;
  o.fogAreaDeltaY = -16;
  o.fogAreaRadius = 17;
  // A negative second radius: the block holds its low 16 bits, 0xFFFF, and loading must bring back
  // -1, not 65535.
  o.fogAreaRadius2 = -1;
  o.parentTag = 0xABCDEF01u;
  o.anims[1].Assign(*Core::AnimationManager().Get("MapA"));
  o.animDeltas[1] = {2, -3};
  // Slot 4 has an offset but no animation. The binary form keeps such an offset, the ini writer
  // drops it.
  o.animDeltas[4] = {-7, 0};
}

// The block of Configure's object: after type and subType, the name, the rounded position,
// the fields in order, then twelve animation entries and current animation 0.
Bytes ConfiguredBlock() {
  Bytes b;
  // The field order is the format itself. The supports amount is one byte, while the position,
  // layer and bounds before it take four bytes each.
  b.Str("Deco").I32(10).I32(21).I32(3).I32(1).I32(2).I32(3).I32(4).U8(2);
  b.I32(5).I32(6).I32(7).I32(8).I32(9).I32(10);
  b.U8(1).I32(11).I32(12).I32(13).I32(14);
  // The fog flag byte is followed by both offsets, both radii and the parent tag; the four values
  // are present even when a flag is 0.
  b.U8(1).I32(15).I32(-16).U32(17).U32(0xFFFF).U32(0xABCDEF01u);
  // Each entry is the hash of the animation id and the x and y offset, twelve bytes in all, with a
  // zero hash for an empty slot.
  for (int i = 0; i < 12; ++i) {
    b.U32(i == 1 ? HashString("MapA") : 0);
    b.I32(i == 1 ? 2 : (i == 4 ? -7 : 0));
    b.I32(i == 1 ? -3 : 0);
  }
  return b.U8(0);
}

// Test bodies end before the fixture is destroyed, so local objects release their animation
// handles while the registry still exists.
class MapObject : public ::testing::Test {
protected:
  maptest::Animations animations;
};

TEST_F(MapObject, BinaryBlockMatchesItsBytesBothWays) {
  cObject written;
  Configure(written);
  written.SetCurrentAnimation(1);  // the writer always stores 0
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { written.SaveBinary(s); });
  EXPECT_EQ(bytes, Bytes().Str("simple").Str("deco").Append(ConfiguredBlock().str()).str());

  // SaveBinary writes type and subType first, but LoadBinary starts at the name. The reading side
  // therefore gets its two words by hand and a block without them.
  const std::string block = ConfiguredBlock().str();
  cBinaryStream stream;
  stream.SetData(block.data(), u32(block.size()));
  cObject read;
  read.type.Append("simple");
  read.subType.Append("deco");
  ASSERT_TRUE(read.LoadBinary(stream));
  // The reader must consume the block exactly; one byte more or less would shift whatever follows
  // it in the stream.
  EXPECT_EQ(stream.Offset(), block.size());
  written.position = {10.0f, 21.0f};
  maptest::ExpectSameObject(read, written);
  EXPECT_EQ(read.fogAreaRadius2, -1);
  EXPECT_EQ(read.tag, HashString("Deco"));
}

// The cuts go from an empty stream, through the name and the numeric fields, to a block lacking
// just its last byte, the current animation. Even that final byte is required for a successful
// load.
TEST_F(MapObject, BlockEndingEarlyFailsAtEveryCut) {
  const std::string block = ConfiguredBlock().str();
  for (size_t cut : {size_t(0), size_t(1), size_t(5), size_t(60), block.size() - 1}) {
    cBinaryStream stream;
    stream.SetData(block.data(), u32(cut));
    cObject o;
    EXPECT_FALSE(o.LoadBinary(stream)) << cut;
  }
}

// The supports amount is held between 1 and 3: 0 becomes 1 and 5 becomes 3. A second radius of 0
// takes the first one, so 40 and 0 load as 40 and 40, while 40 and 25 stay as given. In the binary
// form -2 is the byte 254 and must give 1, so the byte counts as signed.
TEST_F(MapObject, StoredCountsAreKeptInRangeInBothForms) {
  struct Case {
    i32 supports;
    i32 radius, radius2;
    i32 expectSupports, expectRadius2;
  } cases[] = {
      {0, 40, 0, 1, 40}, {1, 40, 25, 1, 25}, {3, 0, 0, 3, 0}, {5, 9, 0, 3, 9}, {-2, 9, 3, 1, 3},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.supports);
    Bytes block;
    block.Str("N").I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).U8(u8(c.supports));
    for (int i = 0; i < 6; ++i) block.I32(0);
    // Flag bytes come before their groups: obstacle off with four zeros, then fog area on with two
    // offsets, the two radii under test and a zero parent tag.
    block.U8(0).I32(0).I32(0).I32(0).I32(0).U8(1).I32(0).I32(0).U32(u32(c.radius)).U32(u32(c.radius2)).U32(0);
    // Twelve animation entries of three zero values each.
    for (int i = 0; i < 36; ++i) block.I32(0);
    block.U8(0);
    cBinaryStream stream;
    stream.SetData(block.str().data(), u32(block.size()));
    cObject bin;
    ASSERT_TRUE(bin.LoadBinary(stream));

    const std::string file = dir.write("o.ini", "[N]\nsupportsAmount=" + std::to_string(c.supports) +
                                                    "\nfogAreaRadius=" + std::to_string(c.radius) +
                                                    "\nfogAreaRadius2=" + std::to_string(c.radius2) + "\n");
    // Every pass rewrites the same file name, so loaded ini data is dropped first; otherwise
    // values of the previous case could be read again.
    iniFreeAll();
    cObject ini;
    ASSERT_TRUE(ini.LoadIni(file.c_str(), "N"));
    for (const cObject* o : {&bin, &ini}) {
      EXPECT_EQ(o->supportsAmount, c.expectSupports);
      EXPECT_EQ(o->fogAreaRadius, c.radius);
      EXPECT_EQ(o->fogAreaRadius2, c.expectRadius2);
    }
  }
  iniFreeAll();
}

// The parent tag is 0xABCDEF01 written as a signed number: 2882400001 - 4294967296 = -1412567295.
// Both "null" and an unknown animation id must leave their slot empty, and animDelta4x alone must
// set x to -7 with y left at 0, even though slot 4 has no animation.
TEST_F(MapObject, IniKeysSaveAndLoadTheSameObject) {
  testsupport::TempDir dir;
  const std::string file = dir.write("map.ini", R"([Deco]
type=simple
subType=deco
x=10
y=21
layer=3
boundX=1
boundY=2
boundXS=3
boundYS=4
supportsAmount=2
supportX=5
supportY=6
support1X=7
support1Y=8
support2X=9
support2Y=10
isObstacle=1
obstacleX=11
obstacleY=12
obstacleXS=13
obstacleYS=14
isFogArea=1
fogAreaDeltaX=15
fogAreaDeltaY=-16
fogAreaRadius=17
fogAreaRadius2=-1
parentTag=-1412567295
anim1=MapA
animDelta1x=2
animDelta1y=-3
animDelta4x=-7
anim2=null
anim3=NoSuchAnimation
currentAnimation=1
)");
  iniFreeAll();
  cObject loaded;
  loaded.type.Append("simple");
  loaded.subType.Append("deco");
  ASSERT_TRUE(loaded.LoadIni(file.c_str(), "Deco"));
  // The text reader takes the current animation from the file, although neither writer stores it:
  // the binary one puts 0 and the ini one leaves the key out.
  EXPECT_EQ(loaded.currentAnimation, 1u);
  cObject expected;
  Configure(expected);
  expected.position = {10.0f, 21.0f};
  maptest::ExpectSameObject(loaded, expected);

  const std::string saved = dir.file("saved.ini");
  loaded.SaveIni(saved.c_str());
  iniFreeAll();
  // The default "?" tells a missing key from a written one, so these lines prove that the empty
  // slot and the current animation were not saved.
  EXPECT_EQ(iniGetString(saved.c_str(), "Deco", "anim1", "?"), std::string("MapA"));
  EXPECT_EQ(iniGetString(saved.c_str(), "Deco", "anim2", "?"), std::string("?"));
  EXPECT_EQ(iniGetString(saved.c_str(), "Deco", "currentAnimation", "?"), std::string("?"));
  cObject reloaded;
  reloaded.type.Append("simple");
  reloaded.subType.Append("deco");
  ASSERT_TRUE(reloaded.LoadIni(saved.c_str(), "Deco"));
  expected.animDeltas[4] = {0, 0};  // the text writer keeps the offsets of slots with an animation
  maptest::ExpectSameObject(reloaded, expected);
  iniFreeAll();
}

// A null or empty file name or section must be turned down. A successful load names the object
// after its section, so the empty name shows that nothing was taken over.
TEST_F(MapObject, IniReadsNothingWithoutFileOrSection) {
  cObject o;
  EXPECT_FALSE(o.LoadIni(nullptr, "A"));
  EXPECT_FALSE(o.LoadIni("", "A"));
  EXPECT_FALSE(o.LoadIni("x.ini", ""));
  EXPECT_FALSE(o.LoadAnimsIni("x.ini", nullptr));
  EXPECT_EQ(o.name.Length(), 0);
}

// The number wins when both keys are given: Numbered keeps 77, while Child gets the hash of
// "Barn".
TEST_F(MapObject, ParentTagFromItsNameWhenNoNumberIsGiven) {
  testsupport::TempDir dir;
  const std::string file = dir.write("map.ini", "[Child]\nparentTagStr=Barn\n[Numbered]\nparentTag=77\nparentTagStr=Barn\n");
  iniFreeAll();
  cObject child;
  cObject numbered;
  child.LoadIni(file.c_str(), "Child");
  numbered.LoadIni(file.c_str(), "Numbered");
  EXPECT_EQ(child.parentTag, HashString("Barn"));
  EXPECT_EQ(numbered.parentTag, 77u);
  iniFreeAll();
}

// A name of 128 bytes is not cut down to 127 but dropped, and its tag becomes 0. A shortened name
// would have a hash that no parentTag written for the full name could match.
TEST_F(MapObject, NamesUpTo127BytesAreKeptWhole) {
  cObject o;
  const std::string longest(127, 'n');
  o.SetName(longest.c_str());
  EXPECT_EQ(o.name.Text(), longest);
  EXPECT_EQ(o.tag, HashString(longest.c_str()));
  o.SetName(std::string(128, 'n').c_str());
  EXPECT_EQ(o.name.Length(), 0);
  EXPECT_EQ(o.tag, 0u);
}

TEST_F(MapObject, HitTestIsStrictOnAllFourEdges) {
  struct Case {
    Point p;
    bool inside;
  } cases[] = {
      {{100, 100}, true}, {{109, 104}, true}, {{91, 96}, true},   {{110, 100}, false},
      {{90, 100}, false}, {{100, 105}, false}, {{100, 95}, false}, {{111, 100}, false},
  };
  cObject o;
  o.position = {100.5f, 100.0f};  // the centre rounds to 100 (ties to even)
  o.boundXS = 10;
  o.boundYS = 5;
  for (const Case& c : cases) EXPECT_EQ(o.HitTest(c.p, true), c.inside) << c.p.x << "," << c.p.y;

  // The second argument makes hidden objects miss; with false the flag is ignored.
  o.SetHidden(true);
  EXPECT_FALSE(o.HitTest({100, 100}, true));
  EXPECT_TRUE(o.HitTest({100, 100}, false));
  // With zero extents even the centre misses, since a distance of 0 is not less than 0.
  o.boundXS = 0;
  o.boundYS = 0;
  EXPECT_FALSE(o.HitTest({100, 100}, false));
  o.boundXS = 10;
  o.boundYS = 5;
  // boundX moves the centre from 100 to 120, so 125 is 5 away and inside, while 95 is 25 away.
  o.boundX = 20;
  EXPECT_TRUE(o.HitTest({125, 100}, false));
  EXPECT_FALSE(o.HitTest({95, 100}, false));
}

TEST_F(MapObject, HighlightPulsesThreeTimesThenEnds) {
  cObject o;
  o.SetHighlight(true);
  // An update shows the colour of the time before its own 25 ms step, so the peak at 500 ms
  // appears at update 21. A pass takes 40 updates and one pause, which puts the next peaks at 62
  // and 103. At a quarter of a pass the channels are at half their peak, 0x32 against 0x64.
  struct Sample {
    int update;
    u32 colour;
  } samples[] = {{1, 0x32000000},  {11, 0x32323219}, {21, 0x32646432}, {31, 0x32323219},
                 {41, 0x32000000}, {62, 0x32646432}, {103, 0x32646432}};
  int done = 0;
  for (const Sample& s : samples) {
    // The count carries over from sample to sample, so the samples must stay in rising order of
    // update.
    for (; done < s.update; ++done) o.UpdateAnimation(25);
    EXPECT_EQ(o.overlayColour, s.colour) << "update " << s.update;
    EXPECT_TRUE(o.Has(F::Highlighted));
  }
  // Three passes of 40 updates and two pauses make 122, so the flag must still be set after 121.
  for (; done < 121; ++done) o.UpdateAnimation(25);
  EXPECT_TRUE(o.Has(F::Highlighted));
  o.UpdateAnimation(25);  // the third pass ends: 3 x 1000 ms and a pause step between passes
  EXPECT_FALSE(o.Has(F::Highlighted));
  EXPECT_EQ(o.overlayColour, cObject::kOverlayColour);

  o.SetHighlight(true);
  // The first run has 22 updates left at this point. Still being highlighted 121 updates later
  // shows that the second call started over instead of letting the old passes run out.
  for (int i = 0; i < 100; ++i) o.UpdateAnimation(25);
  o.SetHighlight(true);  // three fresh passes
  for (int i = 0; i < 121; ++i) o.UpdateAnimation(25);
  EXPECT_TRUE(o.Has(F::Highlighted));
  o.SetHighlight(false);
  EXPECT_FALSE(o.Has(F::Highlighted));
  EXPECT_FALSE(o.IsHighlighted());
  // IsHighlighted answers for focus as well as for the highlight flag.
  o.SetFlag(F::Focused, true);
  EXPECT_TRUE(o.IsHighlighted());
}

TEST_F(MapObject, LoopingAnimationRestartsAndOneShotStaysFinished) {
  cObject o;
  o.anims[0].Assign(*Core::AnimationManager().Get("MapA"));  // 400 ms, loops
  o.anims[1].Assign(*Core::AnimationManager().Get("MapB"));  // 1000 ms, once
  o.SetCurrentAnimation(0);
  // 16 updates of 25 ms reach the 400 ms period exactly, where the looping clock returns to 0
  // without the finished flag.
  for (int i = 0; i < 16; ++i) o.UpdateAnimation(25);
  EXPECT_EQ(o.anims[0].clock.value, 0);
  EXPECT_FALSE(o.anims[0].clock.Has(kTimerFinished));
  o.UpdateAnimation(25);
  EXPECT_EQ(o.anims[0].clock.value, 25);

  o.SetCurrentAnimation(1);
  // 40 updates fill the 1000 ms. A further one must neither restart the clock nor clear the flag,
  // and GetTime then gives 0.
  for (int i = 0; i < 40; ++i) o.UpdateAnimation(25);
  EXPECT_TRUE(o.anims[1].clock.Has(kTimerFinished));
  o.UpdateAnimation(25);
  EXPECT_TRUE(o.anims[1].clock.Has(kTimerFinished));
  EXPECT_EQ(o.anims[1].GetTime(), 0);
}

// Valid slots are 0 to 11 for animations and offsets and 0 to 2 for support points. The getters
// return something writable even for a bad slot, and what is written there must not show up in a
// later read, whether of the same slot or another bad one.
TEST_F(MapObject, BadSlotsReadADefaultHandle) {
  cObject o;
  o.GetAnimation(12).Assign(*Core::AnimationManager().Get("MapA"));
  EXPECT_EQ(o.GetAnimation(13).idKey, 0u);
  EXPECT_EQ(o.GetAnimation(-1).sprite, nullptr);
  o.GetAnimDelta(12) = {5, 5};
  EXPECT_EQ(o.GetAnimDelta(12), (Point{0, 0}));
  o.SetSupportPoint(3, {4, 4});
  EXPECT_EQ(o.GetSupportPoint(3), (Point{0, 0}));
  o.SetSupportPoint(2, {4, 4});
  EXPECT_EQ(o.GetSupportPoint(2), (Point{4, 4}));
  o.SetCurrentAnimation(40);  // out of range from map data: nothing breaks
  o.UpdateAnimation(25);
}

TEST_F(MapObject, FogAreaIsRevealedOnceWithItsWords) {
  cObject o;
  o.id = 7;
  o.position = {100.4f, 200.6f};
  o.fogAreaDeltaX = 5;
  o.fogAreaDeltaY = -5;
  o.fogAreaRadius = 30;
  o.fogAreaRadius2 = 20;
  o.SetFlag(F::FogArea, true);
  o.RevealFogArea(0, 0);  // no level: nothing sent, the area stays
  EXPECT_TRUE(o.Has(F::FogArea));
  {
    maptest::LevelEvents level({EventFogReveal});
    // The first Kill sends the event and clears the FogArea flag, so the second finds nothing to
    // reveal.
    o.Kill();
    o.Kill();
    ASSERT_EQ(level.events.size(), 1u);
    const cGameEvent& e = level.events[0];
    // The event is placed at the rounded position plus the offset: 100 + 5 = 105 and 201 - 5 =
    // 196. The first radius travels in value, the second in extra[0], and the two arguments of
    // RevealFogArea in extra[1] and extra[2], which are 0 when Kill does the revealing.
    EXPECT_EQ((std::vector<i32>{e.id, e.objectId, e.secondId, e.x, e.y, e.resource, e.value, e.extra[0], e.extra[1],
                                e.extra[2]}),
              (std::vector<i32>{23, 7, -1, 105, 196, 12, 30, 20, 0, 0}));
    EXPECT_TRUE(o.Has(F::RemoveMe));
    EXPECT_FALSE(o.Has(F::FogArea));

    cObject lit;
    lit.SetFlag(F::FogArea, true);
    lit.RevealFogArea(850, 50);
    ASSERT_EQ(level.events.size(), 2u);
    EXPECT_EQ(level.events[1].extra[1], 850);
    EXPECT_EQ(level.events[1].extra[2], 50);
  }
}

// A clone has no id, parent, name, tags or type word, and starts at animation 0. The type key is
// copied because its text is gone, while the subType key is hashed again from the text, which
// replaces the 99. Focused, Highlighted and RemoveMe are dropped, as they belong to the moment and
// not to the look.
TEST_F(MapObject, CloneKeepsTheLookButNotTheIdentity) {
  cObject t;
  Configure(t);
  t.id = 5;
  t.parentId = 3;
  t.typeKey = HashString("simple");
  t.subTypeKey = 99;  // recomputed from the text
  t.flags = F::Hidden | F::Obstacle | F::FogArea | F::Operable | F::Pickable | F::Focused | F::Highlighted |
            F::RemoveMe | F::DeleteOnRemove | F::DestructOnRemove;
  t.overlayColour = 0x11223344;
  t.debugBits = 4;
  t.SetCurrentAnimation(1);
  // Taken after Configure, so the template's own handle is already counted. The clone must add one
  // reference of its own, or destroying either object would release the other's animation.
  const i32 before = Core::AnimationManager().Record(Core::AnimationManager().FindIndex(HashString("MapA"))).refCount;
  cObject* c = t.Clone();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Core::AnimationManager().Record(Core::AnimationManager().FindIndex(HashString("MapA"))).refCount,
            before + 1);
  EXPECT_EQ(c->id, -1);
  EXPECT_EQ(c->parentId, -1);
  EXPECT_EQ(c->name.Length(), 0);
  EXPECT_EQ(c->type.Length(), 0);
  EXPECT_EQ(c->tag, 0u);
  EXPECT_EQ(c->parentTag, 0u);
  EXPECT_EQ(c->typeKey, t.typeKey);
  EXPECT_STREQ(c->subType.Text(), "deco");
  EXPECT_EQ(c->subTypeKey, HashString("deco"));
  EXPECT_EQ(c->flags, F::Hidden | F::Obstacle | F::FogArea | F::Operable | F::Pickable | F::DeleteOnRemove |
                          F::DestructOnRemove);
  EXPECT_EQ(c->currentAnimation, 0u);
  EXPECT_EQ(c->anims[1].idKey, HashString("MapA"));
  EXPECT_EQ(c->animDeltas[4], (Point{-7, 0}));
  EXPECT_EQ(c->position, t.position);
  EXPECT_EQ(c->overlayColour, 0x11223344u);
  EXPECT_EQ(c->debugBits, 4u);
  EXPECT_EQ(c->supports[2], (Point{9, 10}));
  delete c;
}

// Code 112 sets support point 1 and 113 sets point 2, relative to the rounded position (100, 51):
// 110 - 100 = 10 and 40 - 51 = -11. The amount grows to cover the point set but does not shrink
// when point 1 is set again, and code 114 leaves point 0 alone.
TEST_F(MapObject, EditorPointsPlaceSupportPointsOneAndTwo) {
  cObject o;
  o.position = {100.4f, 50.6f};
  o.SetEditorPoint({110, 40}, 112);
  EXPECT_EQ(o.supports[1], (Point{10, -11}));
  EXPECT_EQ(o.supportsAmount, 2);
  o.SetEditorPoint({90, 60}, 113);
  EXPECT_EQ(o.supports[2], (Point{-10, 9}));
  EXPECT_EQ(o.supportsAmount, 3);
  o.SetEditorPoint({0, 0}, 112);
  EXPECT_EQ(o.supportsAmount, 3);
  o.SetEditorPoint({1, 1}, 114);
  EXPECT_EQ(o.supports[0], (Point{0, 0}));
}

// A refusal leaves the object unfocused, so the next update asks again. Of the four updates the
// first is refused, the second accepted, and the last two call OnHover.
TEST_F(MapObject, FocusIsAskedOnceThenHovered) {
  struct Focusable : cObject {
    bool answer = true;
    int focus = 0, hover = 0;
    bool OnFocus(Point) override {
      ++focus;
      return answer;
    }
    void OnHover(Point) override { ++hover; }
  } o;
  o.answer = false;
  o.UpdateFocus({0, 0});
  EXPECT_FALSE(o.Has(F::Focused));
  o.answer = true;
  o.UpdateFocus({0, 0});
  o.UpdateFocus({1, 0});
  o.UpdateFocus({2, 0});
  EXPECT_TRUE(o.Has(F::Focused));
  EXPECT_EQ(o.focus, 2);
  EXPECT_EQ(o.hover, 2);
}

// PostLoadInit searches the global level map, so the local map stands in for it and the old
// pointer is put back before the local one is destroyed. An object carrying its own tag as
// parentTag must not become its own parent, and an unknown tag leaves -1.
TEST_F(MapObject, ParentTagNamesTheParentInTheLevelMap) {
  cMap map;
  cMap* saved = gLevelMap;
  gLevelMap = &map;
  auto* parent = new cObject();
  parent->id = 4;
  parent->SetName("Barn");
  map.AddObject(parent);
  auto* child = new cObject();
  child->id = 5;
  child->parentTag = HashString("Barn");
  map.AddObject(child);
  auto* self = new cObject();
  self->id = 6;
  self->SetName("Self");
  self->parentTag = self->tag;
  map.AddObject(self);
  auto* orphan = new cObject();
  orphan->id = 7;
  orphan->parentTag = HashString("Nobody");
  map.AddObject(orphan);
  for (int i = 0; i < map.Count(); ++i) map.At(i)->PostLoadInit();
  EXPECT_EQ(child->parentId, 4);
  EXPECT_EQ(self->parentId, -1);
  EXPECT_EQ(orphan->parentId, -1);
  // The child has an empty subType at this point, yet an empty word must find nobody. The key is
  // then set by hand, since appending text does not update it.
  EXPECT_EQ(parent->FindChildBySubType(""), nullptr);
  child->subType.Append("lamp");
  child->subTypeKey = HashString("lamp");
  EXPECT_EQ(parent->FindChildBySubType("lamp"), child);
  EXPECT_EQ(parent->FindChildBySubType("other"), nullptr);
  gLevelMap = saved;
}

// Drawing on the engine's sprites over the recording device: quads written to the stream.
class MapObjectDraw : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    ASSERT_TRUE(LoadXml({R"(<Animation id="strip" path="@strip.tga" frames="2" period="1000" isLoop="1"/>)",
                         R"(<Animation id="glow" path="@strip.tga" frames="2" period="1000" isAdd="1"/>)"}));
    Strip("strip.tga", 20, 10, 2);
  }
  // Four vertices make a quad, so the advance of the stream's write position divided by 4 is the
  // number of quads drawn.
  int Quads(cObject& o, const cMapDrawContext* c) {
    const u32 before = grSpriteStream.next;
    o.Draw(c);
    return int(grSpriteStream.next - before) / 4;
  }
};

// Without a context or a target nothing is drawn. Focus adds a second quad over the first, except
// when the context is faded to alpha 128 or the current animation is additive; then the count
// stays at 1.
TEST_F(MapObjectDraw, FocusedObjectsGetTheOverlayAtFullAlphaOnly) {
  cObject o;
  o.anims[0].Assign(*registry.Get("strip"));
  o.anims[2].Assign(*registry.Get("glow"));
  cMapDrawContext full;
  full.target = &o;
  cMapDrawContext faded = full;
  faded.alpha = 128;
  cMapDrawContext noTarget;
  EXPECT_EQ(Quads(o, &full), 1);
  EXPECT_EQ(Quads(o, nullptr), 0);
  EXPECT_EQ(Quads(o, &noTarget), 0);
  o.SetFlag(F::Focused, true);
  EXPECT_EQ(Quads(o, &full), 2);
  EXPECT_EQ(Quads(o, &faded), 1);
  o.SetCurrentAnimation(2);  // additive: no overlay
  EXPECT_EQ(Quads(o, &full), 1);
}

}  // namespace
