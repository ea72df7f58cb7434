// The focus frame and the level's hint arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/map.h"
#include "game/map/icons/focus_marker.h"
#include "game/map/icons/object_hint_marker.h"
#include "support/temp_dir.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/icons/marker_quads.h"

namespace {

namespace Flag = Map::ObjectFlags;

// A parent whose operation status the test sets.
class StatusObject : public Map::cObject {
public:
  // Returns whatever the test last wrote to status, so a test can walk the marker through its
  // parent's states without a real building.
  i32 GetOperationStatus() override { return status; }
  i32 status = 0;
};

// A level map holding the test's objects while it lives.
class LevelMap {
public:
  // The markers find parents and targets through gLevelMap, so the constructor puts this map there
  // and keeps the previous pointer for the destructor to restore.
  LevelMap() : saved_(gLevelMap) { gLevelMap = &map; }
  // The destructor body runs before the member map is destroyed, so the global is moved off this
  // map while the map still exists.
  ~LevelMap() { gLevelMap = saved_; }
  // Gives the object its id and position before the map sees it, and returns the raw pointer so
  // that the test can go on changing the object.
  template <class T>
  T* Add(std::unique_ptr<T> object, Point at) {
    // release() ends the unique_ptr's ownership here; after this line nothing in the helper
    // deletes the object, and the map is handed the bare pointer.
    T* raw = object.release();
    // Ids count up from 1 in the order of the Add calls, so a test with a handful of objects can
    // use 999 as an id that nobody has.
    raw->id = nextId_++;
    raw->SetPosition(at);
    map.AddObject(raw);
    return raw;
  }
  cMap map;

private:
  cMap* saved_;
  i32 nextId_ = 1;
};

// The marker starts hidden with status 4 and must keep it although the parent already reports 1.
// Once shown, an Update copies the parent's status, and Update itself answers false throughout.
TEST(FocusMarker, WhileShownTheStatusFollowsTheParent) {
  LevelMap level;
  StatusObject* parent = level.Add(std::make_unique<StatusObject>(), {100, 100});
  auto made = std::make_unique<Icon::cFocusMarker>();
  made->parentId = parent->id;
  Icon::cFocusMarker* marker = level.Add(std::move(made), {100, 100});
  EXPECT_TRUE(marker->Has(Flag::Hidden));
  EXPECT_FALSE(marker->Has(Flag::Operable));
  EXPECT_FALSE(marker->Has(Flag::Pickable));
  parent->status = 1;
  marker->Update(25);
  EXPECT_EQ(marker->status, 4) << "hidden: not followed";
  marker->SetHidden(false);
  // The list ends on 0 on purpose: the part below sets the parent to 3, so a marker that still
  // followed it would show 3 and not the 0 it last copied.
  for (i32 status : {0, 1, 3, 4, 0}) {
    parent->status = status;
    EXPECT_FALSE(marker->Update(25));
    EXPECT_EQ(marker->status, status);
  }
  // This level holds ids 1 and 2, so a lookup of 999 finds no parent and Update has nothing to
  // copy from.
  marker->parentId = 999;
  parent->status = 3;
  marker->Update(25);
  EXPECT_EQ(marker->status, 0) << "without its parent the marker keeps its last status";
}

// One 10-byte block after the object's own: isSmall, scale, isGreen, isSaveble.
TEST(FocusMarker, TheBinaryBlockAfterTheObjectsBlock) {
  // The first four fields are the raw values written to the stream, the last four what the marker
  // must hold after reading them.
  struct Case {
    u32 small;
    f32 scale;
    u8 green, saveble;
    bool isSmall;
    f32 readScale;
    i32 status;
    bool pickable;
  };
  // A scale of 0 is read as 1.0, and a non-zero isSmall such as 7 counts as true. isGreen picks
  // status 0 when set and 4 when clear. The last byte makes the marker pickable for 1 and 3 but
  // not for 0 and 2, so testing it for non-zero would fail the third row.
  const Case cases[] = {{0, 0.0f, 0, 0, false, 1.0f, 4, false},
                        {1, 0.8f, 1, 1, true, 0.8f, 0, true},
                        {7, 1.5f, 0xFF, 2, true, 1.5f, 0, false},
                        {0, 2.0f, 0, 3, false, 2.0f, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "isSmall " << c.small << " scale " << c.scale);
    const std::string block =
        maptest::Bytes().PlainBlock("Marker", 5, 6).U32(c.small).F32(c.scale).U8(c.green).U8(c.saveble).str();
    cBinaryStream stream;
    stream.SetData(block.data(), u32(block.size()));
    Icon::cFocusMarker marker;
    ASSERT_TRUE(marker.LoadBinary(stream));
    // The offset must land exactly on the end of the block: reading a byte too few or too many
    // would shift whatever follows it in a stream.
    EXPECT_EQ(stream.Offset(), block.size());
    EXPECT_EQ(marker.isSmall != 0, c.isSmall);
    EXPECT_FLOAT_EQ(marker.scale, c.readScale);
    EXPECT_EQ(marker.status, c.status);
    EXPECT_EQ(marker.Has(Flag::Pickable), c.pickable);
    marker.type.Append("icon");
    marker.subType.Append("focusMarker");
    const std::string written = maptest::WrittenBy([&](cBinaryStream& s) { marker.SaveBinary(s); });
    // Guards the subtraction below: the sizes are unsigned, so a shorter result would wrap round
    // to a huge start position and make substr throw.
    ASSERT_GE(written.size(), size_t(Icon::cFocusMarker::kBlockBytes));
    const std::string tail = written.substr(written.size() - Icon::cFocusMarker::kBlockBytes);
    // Saving writes the meaning and not the bytes that were read: an isSmall of 7 comes back as 1,
    // a scale of 0 as 1.0, and the last byte 3 as 1. A file that is loaded and saved is therefore
    // not always identical to its source.
    const std::string expected = maptest::Bytes()
                                     .U32(c.isSmall ? 1 : 0)
                                     .F32(c.readScale)
                                     .U8(c.status == 0 ? 1 : 0)
                                     .U8(c.pickable ? 1 : 0)
                                     .str();
    EXPECT_EQ(tail, expected);
  }
  // Holds 4 + 4 + 1 = 9 of the block's 10 bytes; the last byte is the one left out, so a loader
  // that ignored a failed final read would be noticed.
  const std::string shortBlock = maptest::Bytes().PlainBlock("Marker", 5, 6).U32(1).F32(1.0f).U8(0).str();
  cBinaryStream stream;
  stream.SetData(shortBlock.data(), u32(shortBlock.size()));
  Icon::cFocusMarker marker;
  EXPECT_FALSE(marker.LoadBinary(stream)) << "a block cut short fails";
}

// Reads two sections that leave out different keys, to pin the defaults, then saves one marker and
// loads it again to prove that the writer uses the key names the reader looks for.
TEST(FocusMarker, TemplateKeysAndTheirWritersAgree) {
  testsupport::TempDir dir;
  const std::string file =
      dir.write("icons.ini", "[Small]\nisSmall=1\nisGreen=1\nisSaveble=1\n[Big]\nscale=1.25\nisSaveble=2\n");
  Icon::cFocusMarker small;
  ASSERT_TRUE(small.LoadIni(file.c_str(), "Small"));
  EXPECT_EQ(small.isSmall, 1);
  EXPECT_FLOAT_EQ(small.scale, 1.0f) << "a missing scale is 1.0";
  EXPECT_EQ(small.status, 0);
  EXPECT_TRUE(small.Has(Flag::Pickable));
  Icon::cFocusMarker big;
  ASSERT_TRUE(big.LoadIni(file.c_str(), "Big"));
  EXPECT_EQ(big.isSmall, 0);
  EXPECT_FLOAT_EQ(big.scale, 1.25f);
  // Big has no isGreen key, so the missing key counts as 0 and leaves the status at 4. Its
  // isSaveble of 2 does not make it pickable, as in the binary block.
  EXPECT_EQ(big.status, 4);
  EXPECT_FALSE(big.Has(Flag::Pickable));
  EXPECT_FALSE(big.LoadIni(file.c_str(), ""));

  const std::string out = dir.file("out.ini");
  small.type.Append("icon");
  // No section name is passed, yet the result is read back under "Small": the marker has to
  // remember the section it was loaded from.
  small.SaveIni(out.c_str());
  Icon::cFocusMarker back;
  ASSERT_TRUE(back.LoadIni(out.c_str(), "Small"));
  EXPECT_EQ(back.isSmall, 1);
  EXPECT_FLOAT_EQ(back.scale, 1.0f);
  EXPECT_EQ(back.status, 0);
  EXPECT_TRUE(back.Has(Flag::Pickable));
  iniFreeAll();
}

// The look (isSmall and scale) passes to the copy, while the status goes back to 4 although the
// template has 0. The pulse is cleared even though PostLoadInit ran on the template, so a copy
// stands still until its own pulse is set up.
TEST(FocusMarker, ACloneKeepsItsLookAndStartsInvisible) {
  Icon::cFocusMarker marker;
  marker.isSmall = 1;
  marker.scale = 0.7f;
  marker.status = 0;
  marker.PostLoadInit();
  // Clone returns a base pointer that the caller must delete, hence the cast and the unique_ptr.
  std::unique_ptr<Icon::cFocusMarker> copy(static_cast<Icon::cFocusMarker*>(marker.Clone()));
  EXPECT_EQ(copy->isSmall, 1);
  EXPECT_FLOAT_EQ(copy->scale, 0.7f);
  EXPECT_EQ(copy->status, 4);
  EXPECT_EQ(copy->pulse.amplitude, 0.0f);
  EXPECT_EQ(copy->pulse.phase.rate, 0.0f);
}

// The pulse over one second: brackets 5 px out and in, a small frame 0.1 around its scale.
TEST(FocusMarker, ThePulseOfBracketsAndOfTheSmallFrame) {
  struct Sample {
    i32 ms;
    i32 bracket;     // boundXS 20 + round (5 sin (2 pi t))
    f32 smallScale;  // 1.0 - 0.1 sin (pi t)
  };
  // At 250 ms the brackets are at 20 + 5 sin(pi/2) = 25 and the small frame at 1 - 0.1 sin(pi/4) =
  // 0.9293. The brackets run a full wave in the second and the small frame half of one, so the
  // frame only shrinks and never passes its own scale.
  const Sample samples[] = {{0, 20, 1.0f}, {250, 25, 0.9293f}, {500, 20, 0.9f}, {750, 15, 0.9293f}, {1000, 20, 1.0f}};
  Icon::cFocusMarker brackets;
  brackets.boundXS = 20;
  brackets.PostLoadInit();
  Icon::cFocusMarker small;
  small.isSmall = 1;
  small.PostLoadInit();
  // The time carries over from sample to sample, so a row advances the markers only by the
  // difference to the row before, here 250 / 25 = 10 steps. The samples must therefore stay in
  // ascending order.
  i32 at = 0;
  for (const Sample& s : samples) {
    for (; at < s.ms; at += 25) {
      brackets.UpdateAnimation(25);
      small.UpdateAnimation(25);
    }
    EXPECT_EQ(brackets.BracketOffset(), s.bracket) << s.ms << " ms";
    EXPECT_NEAR(small.SmallScale(), s.smallScale, 0.002f) << s.ms << " ms";
  }
}

class FocusDraw : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    // Both looks use the same picture under different ids, so the test can fill two animation
    // slots and expect the same geometry from them.
    ASSERT_TRUE(LoadXml({R"(<Animation id="look0" path="@look.tga"/>)", R"(<Animation id="look3" path="@look.tga"/>)",
                         R"(<Animation id="arrow" path="@arrow.tga"/>)"}));
    Strip("look.tga", 10, 40, 1);
    Strip("arrow.tga", 32, 32, 1);
    // The fixture is itself the draw target, which lets the quads a marker draws be collected and
    // measured.
    context.target = this;
  }
  cMapDrawContext context;
};

TEST_F(FocusDraw, TwoMirroredBracketsOrOneScaledFrameByStatus) {
  Icon::cFocusMarker marker;
  // The slots are indexed by status, and just 0 and 3 get a picture because those are the two
  // statuses drawn below.
  marker.anims[0].Assign(*registry.Get("look0"));
  marker.anims[3].Assign(*registry.Get("look3"));
  marker.boundXS = 30;
  marker.SetPosition({200, 100});
  marker.PostLoadInit();
  for (int i = 0; i < 10; ++i) marker.UpdateAnimation(25);  // a quarter wave: 5 px out
  context.offsetX = 4;
  for (i32 status : {0, 3}) {
    marker.status = status;
    const auto quads = markertest::QuadsOf([&] { marker.Draw(&context); });
    ASSERT_EQ(quads.size(), 2u) << status;
    // The marker stands at 200 and the context moves it by 4. The half width of 30 plus the 5 px
    // of the pulse puts the brackets at 169 and 239.
    EXPECT_FLOAT_EQ(quads[0].centreX(), 204.0f - 35.0f);
    EXPECT_FALSE(quads[0].mirrored);
    EXPECT_FLOAT_EQ(quads[1].centreX(), 204.0f + 35.0f);
    EXPECT_TRUE(quads[1].mirrored);
  }
  marker.status = 4;
  EXPECT_TRUE(markertest::QuadsOf([&] { marker.Draw(&context); }).empty()) << "busy: invisible";
  marker.status = 0;
  marker.isSmall = 1;
  marker.scale = 1.0f;
  // The pulse is set up again because the small frame uses another rate and amplitude than the
  // brackets; without this call the old bracket pulse would go on.
  marker.PostLoadInit();
  for (int i = 0; i < 20; ++i) marker.UpdateAnimation(25);  // half a second: 0.9
  const auto quads = markertest::QuadsOf([&] { marker.Draw(&context); });
  ASSERT_EQ(quads.size(), 1u);
  // The picture is 10 px wide and the pulse stands at 0.9 after 500 ms, which gives 9 px.
  EXPECT_NEAR(quads[0].width(), 9.0f, 0.01f);
  EXPECT_NEAR(quads[0].centreX(), 204.0f, 0.5f);
}

// The hint arrows of a level map with six objects.
class HintMarker : public testing::Test {
protected:
  // The marker is added first and gets id 1; the six targets get ids 2 to 7 and stand 50 px apart,
  // from x 100 to x 350.
  void SetUp() override {
    marker = level.Add(std::make_unique<Icon::cObjectHintMarker>(), {0, 0});
    for (int i = 0; i < 6; ++i) targets[i] = level.Add(std::make_unique<Map::cObject>(), {100 + 50 * i, 200});
  }
  // Advances in whole frames of 25 ms, so a wait that is no multiple of 25 is rounded up: 30 would
  // run two steps. A wait of 0 runs none.
  void Step(int ms) {
    for (int t = 0; t < ms; t += 25) marker->UpdateAnimation(25);
  }
  // False both for an object without an entry and for one that is merely armed; the entry count
  // tells the two apart.
  bool Shown(const Map::cObject* o) const {
    const i32 i = marker->EntryIndex(o->id);
    return i >= 0 && marker->entries.At(i).shown != 0;
  }
  LevelMap level;
  Icon::cObjectHintMarker* marker = nullptr;
  Map::cObject* targets[6] = {};
};

// Unlike the focus marker, this one is visible from the start: a single object draws the arrows of
// all its entries, so nothing has to unhide it.
TEST_F(HintMarker, ItIsOneVisibleObjectOnLayerHundred) {
  EXPECT_FALSE(marker->Has(Flag::Hidden));
  EXPECT_FALSE(marker->Has(Flag::Operable));
  EXPECT_FALSE(marker->Has(Flag::Pickable));
  EXPECT_EQ(marker->layer, 100);
  EXPECT_FALSE(marker->Update(25));
}

TEST_F(HintMarker, RequestsArmRepeatShowAndEveryEntryExpires) {
  struct Order {
    int waitMs;
    int target;
    bool force;
    bool result;
    bool shown;
    int entries;
  };
  const Order orders[] = {
      {0, 0, false, false, false, 1},    // first request: armed, nothing drawn
      {1000, 0, false, true, true, 1},   // a repeat while armed shows the arrow
      {2000, 0, false, true, true, 1},   // another repeat places it again for 3000 ms
      {3000, 1, true, true, true, 1},    // the first entry has left; a forced one shows at once
      {2975, 2, false, false, false, 2}, // armed beside the shown one
      {25, 2, false, true, true, 1},     // the forced one has left; the armed one is repeated
      {3000, 2, false, false, false, 1}, // that one has left too: the request arms again
  };
  // One marker runs through all the rows, so each row builds on the entries and ages left by the
  // rows before it and their order cannot be changed. The forced entry, for example, has aged 2975
  // ms when target 2 is armed, and the 25 ms of the next row complete its 3000.
  for (const Order& s : orders) {
    Step(s.waitMs);
    SCOPED_TRACE(testing::Message() << "target " << s.target << " after " << s.waitMs << " ms");
    EXPECT_EQ(marker->Request(targets[s.target]->id, s.force), s.result);
    EXPECT_EQ(Shown(targets[s.target]), s.shown);
    EXPECT_EQ(marker->entries.Count(), s.entries);
  }
}

TEST_F(HintMarker, AnObjectOutsideTheMapArmsNothing) {
  EXPECT_FALSE(marker->Request(999, false));
  EXPECT_FALSE(marker->Request(999, true));
  EXPECT_EQ(marker->entries.Count(), 0);
  cMap* map = gLevelMap;
  // With no level map even a forced request for an existing object must fail and leave no entry.
  // The pointer is put back straight afterwards so that the rest of the test sees the level again.
  gLevelMap = nullptr;
  EXPECT_FALSE(marker->Request(targets[0]->id, true));
  gLevelMap = map;
  EXPECT_EQ(marker->entries.Count(), 0);
}

TEST_F(HintMarker, SixEntriesKeepWorkingOnTheHeap) {
  for (Map::cObject* t : targets) EXPECT_TRUE(marker->Request(t->id, true));
  // Six entries outgrow the array's built-in room, so the checks below also prove that the entries
  // survive the move to the heap in order.
  EXPECT_TRUE(marker->entries.OnHeap());
  ASSERT_EQ(marker->entries.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(marker->entries.At(i).objectId, targets[i]->id);
    EXPECT_EQ(marker->entries.At(i).x, 100 + 50 * i);
  }
  Step(1000);
  // Renews the fifth entry at 1000 ms. When the other five reach 3000 ms it is just 2000 ms old,
  // so it alone remains and leaves 1000 ms later.
  EXPECT_TRUE(marker->Request(targets[4]->id, false));
  Step(2000);
  ASSERT_EQ(marker->entries.Count(), 1);
  EXPECT_EQ(marker->entries.At(0).objectId, targets[4]->id);
  Step(1000);
  EXPECT_EQ(marker->entries.Count(), 0);
}

TEST_F(FocusDraw, TheArrowStandsOnTheSideFacingTheMiddle) {
  struct Case {
    i32 x, offsetX;
    f32 arrowX;
    bool mirrored;
  };
  // The arrow is 32 wide; the context offset moves the drawing and decides the half.
  const Case cases[] = {{511, 0, 543.0f, false}, {512, 0, 480.0f, true}, {500, 12, 480.0f, true},
                        {520, -9, 543.0f, false}, {100, 0, 132.0f, false}};
  // The half is chosen by x plus offset, with the border at 512. 500 + 12 = 512 is already in the
  // right half, so the arrow stands 32 px to the left at 480 and is mirrored; 520 - 9 = 511 is
  // still in the left half and gives 511 + 32 = 543.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " offset " << c.offsetX);
    // A fresh level for each row, so that no entry armed or shown in the row before can turn the
    // first request into a repeat.
    LevelMap level;
    Icon::cObjectHintMarker* marker = level.Add(std::make_unique<Icon::cObjectHintMarker>(), {0, 0});
    marker->anims[0].Assign(*registry.Get("arrow"));
    Map::cObject* target = level.Add(std::make_unique<Map::cObject>(), {c.x, 300});
    context.offsetX = c.offsetX;
    EXPECT_TRUE(markertest::QuadsOf([&] { marker->Draw(&context); }).empty());
    // The first request arms the entry and the second, at the end of the test's setup, shows it; a
    // single request would leave nothing to measure.
    EXPECT_FALSE(marker->Request(target->id, false));
    EXPECT_TRUE(markertest::QuadsOf([&] { marker->Draw(&context); }).empty()) << "armed: nothing drawn";
    EXPECT_TRUE(marker->Request(target->id, false));
    const auto quads = markertest::QuadsOf([&] { marker->Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].centreX(), c.arrowX);
    EXPECT_FLOAT_EQ(quads[0].centreY(), 300.0f);
    EXPECT_EQ(quads[0].mirrored, c.mirrored);
  }
}

}  // namespace
