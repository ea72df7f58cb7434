// Windows built from layout sections: type, stage and flags, placement, anchoring, fonts; and
// moving, counting and detaching windows.
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/ini.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/util/app_screen.h"
#include "game/ui/widgets/layout.h"
#include "test_paths.h"
#include "tests/sprites/sprite_fixture.h"
#include "tests/ui/ui_probe.h"

namespace {

// Builds windows from the sections of a layout ini and checks their state, place, font references
// and owner. CreateLayoutChild and CreateLayoutChildAnchored add the new window to a parent and
// return null when the type is unknown or the parent is full. CreateLayoutWidget builds one
// without a parent, which the caller must delete. The later tests move windows with their children
// and detach them without deleting them, where the focus index needs care.
const std::string kLayout = std::string(HV_TEST_DATA) + "/core/layout.ini";

class Layout : public sprtest::SpriteTest {
protected:
  void SetUp() override {
    SpriteTest::SetUp();
    // The parent covers x 100 to 300 and y 50 to 130; the expected positions below are worked out
    // from this rectangle.
    parent.x = 100;
    parent.y = 50;
    parent.xs = 200;
    parent.ys = 80;
  }
  // The parent lets go of its children and font while the graphics layer still stands.
  void TearDown() override {
    while (parent.Child(0)) parent.RemoveChild(parent.Child(0));
    // The parent is a member and outlives TearDown, so its font is released here and the pointer
    // cleared before its destructor runs.
    grReleaseFont(parent.font);
    parent.font = nullptr;
    iniFreeAll();
    SpriteTest::TearDown();
  }
  // A font of one glyph, loaded by its image path.
  std::string fontFile(const char* name) {
    const std::string image = tga32(std::string(name) + ".tga", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    // The metrics share the image's base name, because grLoadFont is given only the image path.
    text(std::string(name) + ".fh", "0 8 1\n65 0 0 4\n");
    return image;
  }
  UIWnd* child(const char* section, bool placeAtParent = false) {
    return CreateLayoutChild(&parent, kLayout.c_str(), section, placeAtParent);
  }

  UIWnd parent;
};

TEST_F(Layout, TypeStageSelectAndHiddenFlag) {
  struct Case {
    const char* section;
    i8 state;
    int select;
    bool hidden;
  };
  const Case cases[] = {
      {"Plain", kUIIgnore, 0, false},   // no "stage": state 0
      {"Staged", kUIActive, 3, true},   // type in capitals; isIgnore takes its lowest bit
      {"Pressed", kUIPress, 1, false},
      {"BadStage", kUIIgnore, 0, false},
  };
  for (const Case& c : cases) {
    UIWnd* w = child(c.section);
    ASSERT_NE(w, nullptr) << c.section;
    EXPECT_EQ(w->state, c.state) << c.section;
    EXPECT_EQ(w->SelectOffset(), c.select) << c.section;
    EXPECT_EQ(w->IsHidden(), c.hidden) << c.section;
    EXPECT_EQ(w->parent, &parent);
    // Each added window takes the focus, so the newest one is focused on every pass; the four stay
    // in the parent for the count below.
    EXPECT_EQ(parent.Focused(), w);
    EXPECT_STREQ(w->GetSectionName(), c.section);
  }
  EXPECT_EQ(CountChildren(&parent), 4);
}

TEST_F(Layout, NoOrUnknownTypeAddsNothing) {
  for (const char* section : {"NoType", "Unknown", "Missing"}) {
    EXPECT_EQ(child(section), nullptr) << section;
    EXPECT_EQ(CreateLayoutChildAnchored(&parent, kLayout.c_str(), section), nullptr) << section;
    EXPECT_EQ(CreateLayoutWidget(kLayout.c_str(), section), nullptr) << section;
  }
  EXPECT_EQ(CountChildren(&parent), 0);
  EXPECT_EQ(parent.focus, -1);
}

TEST_F(Layout, PlacedAtTheParentsCornerOrAsWritten) {
  UIWnd* placed = child("Plain", true);
  // 100 + 10 and 50 + 20: the section's coordinates become offsets from the parent's corner.
  EXPECT_EQ(placed->x, 110);
  EXPECT_EQ(placed->y, 70);
  UIWnd* asWritten = child("Plain", false);
  EXPECT_EQ(asWritten->x, 10);
  EXPECT_EQ(asWritten->y, 20);
  // Without a parent the placement flag has no effect, and the window belongs to the caller.
  UIWnd* alone = CreateLayoutChild(nullptr, kLayout.c_str(), "Staged", true);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->parent, nullptr);
  EXPECT_EQ(alone->x, 5);
  EXPECT_EQ(alone->state, kUIActive);
  delete alone;
}

TEST_F(Layout, AnchoredOnTheParent) {
  struct Case {
    const char* section;
    int x, y;
  };
  const Case cases[] = {
      {"DockBottomCentred", 180, 130},  // (100 + 200/2 - 40/2, 50 + 80)
      {"DockTop", 203, 54},             // the section's coordinates count from (200, 50)
      {"DockMiddle", 180, 90},          // any other dockY: the middle; 41/2 = 20
  };
  for (const Case& c : cases) {
    UIWnd* w = CreateLayoutChildAnchored(&parent, kLayout.c_str(), c.section);
    ASSERT_NE(w, nullptr) << c.section;
    EXPECT_EQ(w->x, c.x) << c.section;
    EXPECT_EQ(w->y, c.y) << c.section;
    EXPECT_EQ(w->parent, &parent);
  }
  // With no parent to anchor on, the section's 3 and 4 stay as written; under the parent they gave
  // 200 + 3 and 50 + 4.
  UIWnd* alone = CreateLayoutChildAnchored(nullptr, kLayout.c_str(), "DockTop");
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->x, 3);
  EXPECT_EQ(alone->y, 4);
  delete alone;
}

TEST_F(Layout, AFullParentRefusesAndTheWidgetIsDeleted) {
  // The font is set before any child is added, so every child without its own takes a reference to
  // it.
  parent.font = grLoadFont(fontFile("shared").c_str(), nullptr);
  const int refs = parent.font->refCount;
  for (int i = 0; i < kUIMaxChildren; ++i) ASSERT_NE(parent.AddChild(new UIWnd), nullptr);
  EXPECT_EQ(parent.font->refCount, refs + kUIMaxChildren);
  EXPECT_EQ(child("Plain"), nullptr);
  EXPECT_EQ(CreateLayoutChildAnchored(&parent, kLayout.c_str(), "DockTop"), nullptr);
  // The refused widgets held the shared font; deleting them gave it back.
  EXPECT_EQ(parent.font->refCount, refs + kUIMaxChildren);
  EXPECT_EQ(CountChildren(&parent), kUIMaxChildren);
}

TEST_F(Layout, FontReferencesBalance) {
  const std::string shared = fontFile("shared");
  const std::string own = fontFile("own");
  // "Shares" has no font key and falls back on the parent's font; "Own" loads one by path.
  const std::string file = text("fonts.ini", "[Shares]\ntype=sprite\n[Own]\ntype=text\nfont=" + own + "\n");
  parent.font = grLoadFont(shared.c_str(), nullptr);
  CGraphFont* parentFont = parent.font;
  ASSERT_EQ(parentFont->refCount, 1);

  UIWnd* sharing = CreateLayoutChild(&parent, file.c_str(), "Shares", false);
  EXPECT_EQ(sharing->font, parentFont);
  EXPECT_EQ(parentFont->refCount, 2);

  UIWnd* owning = CreateLayoutChildAnchored(&parent, file.c_str(), "Own");
  ASSERT_NE(owning->font, nullptr);
  EXPECT_NE(owning->font, parentFont);
  EXPECT_EQ(owning->font->refCount, 1);
  EXPECT_EQ(parentFont->refCount, 2);

  UIWnd* alone = CreateLayoutWidget(file.c_str(), "Own");
  // Loading the same path again yields the same font object with one more reference, not a second
  // copy.
  EXPECT_EQ(alone->font, owning->font);
  EXPECT_EQ(owning->font->refCount, 2);
  UIWnd* aloneShares = CreateLayoutWidget(file.c_str(), "Shares");
  // No font key and no parent leaves nothing to share.
  EXPECT_EQ(aloneShares->font, nullptr);
  delete alone;
  delete aloneShares;
  EXPECT_EQ(owning->font->refCount, 1);

  // RemoveChild deletes the window, which gives back its font reference; only the parent's own is
  // left.
  parent.RemoveChild(sharing);
  parent.RemoveChild(owning);
  EXPECT_EQ(parentFont->refCount, 1);
}

TEST_F(Layout, MoveWidgetToMovesItsChildrenAlong) {
  UIWnd* w = child("Plain");
  auto* inner = new UIWnd;
  inner->x = 15;
  inner->y = 27;
  w->AddChild(inner);
  // Children hold absolute positions, so the same shift applies to them: from (10, 20) to (-30,
  // 200) is -40 and +180, taking (15, 27) to (-25, 207).
  MoveWidgetTo(w, Point{-30, 200});
  EXPECT_EQ(w->x, -30);
  EXPECT_EQ(w->y, 200);
  EXPECT_EQ(inner->x, -25);
  EXPECT_EQ(inner->y, 207);
  MoveWidgetTo(nullptr, Point{1, 1});
}

TEST(LayoutHelpers, RemoveChildWindowKeepsTheChildAndMovesTheFocus) {
  struct Case {
    int remove;
    int focusBefore;
    int focusAfter;
    int focusChanges;
  };
  const Case cases[] = {
      {2, 2, 1, 1},  // the focused last child: the focus moves to the new last one
      {0, 1, 1, 1},  // an earlier child: the index stays, another window has it now
      {1, 0, 0, 0},  // a later child: the focused window keeps it
  };
  for (const Case& c : cases) {
    uitest::Probe parent(nullptr, "parent");
    UIWnd* kids[3];
    for (UIWnd*& k : kids) parent.AddChild(k = new UIWnd);
    // Written directly, because adding the children left the focus on the last one.
    parent.focus = static_cast<i8>(c.focusBefore);
    RemoveChildWindow(&parent, kids[c.remove]);
    EXPECT_EQ(CountChildren(&parent), 2) << c.remove;
    EXPECT_EQ(parent.IndexOf(kids[c.remove]), -1);
    EXPECT_EQ(kids[c.remove]->parent, nullptr);
    EXPECT_EQ(parent.focus, c.focusAfter) << c.remove;
    EXPECT_EQ(parent.focusChanges, c.focusChanges) << c.remove;
    // Detaching hands the window back to the caller, unlike RemoveChild.
    delete kids[c.remove];
  }
  uitest::Probe parent(nullptr, "parent");
  UIWnd stranger;
  // A window that is not a child, a null parent and a null child are all accepted and change
  // nothing.
  RemoveChildWindow(&parent, &stranger);
  RemoveChildWindow(nullptr, &stranger);
  RemoveChildWindow(&parent, nullptr);
  EXPECT_EQ(CountChildren(nullptr), 0);
}

TEST(LayoutHelpers, RemoveFromScreenTakesEveryOccurrenceAndLeavesTheFocus) {
  CreateScreenRoot();
  UIWnd* root = GetScreenRoot();
  bool viewDeleted = false;
  auto* view = new uitest::Probe(nullptr, "view");
  view->deleted = &viewDeleted;
  auto* other = new uitest::Probe(nullptr, "other");
  root->AddChild(view);
  root->AddChild(other);
  // The same window now sits at indices 0 and 2, so removing only the first match would leave a
  // pointer to it in the root.
  root->AddChild(view);
  ASSERT_EQ(root->focus, 2);
  RemoveFromScreen(view);
  EXPECT_EQ(CountChildren(root), 1);
  EXPECT_EQ(root->Child(0), other);
  // The index is left alone although only child 0 remains, and no window is told of a focus
  // change.
  EXPECT_EQ(root->focus, 2);
  EXPECT_EQ(view->parent, nullptr);
  EXPECT_EQ(view->focusChanges, 0);
  EXPECT_EQ(other->focusChanges, 0);
  EXPECT_FALSE(viewDeleted);
  RemoveFromScreen(view);  // no longer there
  RemoveFromScreen(nullptr);
  EXPECT_EQ(CountChildren(root), 1);
  DeleteScreenRoot();
  // The root no longer holds the view, so deleting the root does not reach it and the test still
  // owns it.
  EXPECT_FALSE(viewDeleted);
  delete view;
  EXPECT_TRUE(viewDeleted);
  RemoveFromScreen(other);  // no root: nothing
}

}  // namespace
