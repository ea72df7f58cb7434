// The quest window: its three styles, the content it hosts, the dismiss time, the close
// buttons, what reaches hidden styles, the draw order and the deferred deletion of a content
// whose own button closed it.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/util/app_screen.h"
#include "game/ui/interface/quest_wnd.h"
#include "game/ui/quest/quest_content.h"
#include "game/ui/widgets/layout.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Interface::UIQuestWnd;

// Three different colours, so that one pixel tells which layer lies on top at that point.
constexpr u32 kBack = 0x204060, kContentColour = 0x40A040, kFrameColour = 0xA04040;

// Records what reaches it and when it goes.
class Content : public QuestGui::UIQuestContent {
public:
  // The flag belongs to the test and must outlive the content, whose deletion may come long after
  // the window was closed.
  ~Content() override {
    if (deleted) *deleted = true;
  }
  int OnKeyDown(u32 key, u32 data) override {
    ++keys;
    return QuestGui::UIQuestContent::OnKeyDown(key, data);
  }
  void SkipStep() override { ++skips; }
  void DrawContent() override {
    ++drawn;
    QuestGui::UIQuestContent::DrawContent();
  }
  void DrawOverFrame() override { ++over; }
  int keys = 0, skips = 0, drawn = 0, over = 0;
  bool* deleted = nullptr;
};

// The root as the quest window sees it: the commands that reach it, in order.
class Parent : public UIWnd {
public:
  int OnCommand(UIWnd* sender) override {
    commands.push_back(sender->GetSectionName());
    return 0;
  }
  std::vector<std::string> commands;
};

// Puts a real quest window below a recording parent. Contents are opened through Open and clicks
// are sent straight to the window; its clock moves only when a test calls Update.
class QuestWindow : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    // The sizes differ so that the layers can be told apart: the back is 100 x 100 and the frame
    // only 20 wide, both starting at (0, 0).
    const std::string back = solid("back.tga", 100, 100, kBack);
    const std::string frame = solid("frame.tga", 20, 100, kFrameColour);
    const std::string button = solid("close.tga", 20, 20, 0x808080);
    std::string file = "[Main]\nx=0\ny=0\nxs=200\nys=150\n";
    for (const char* b : {"Back", "DialogBack", "DialogBack2"})
      file += std::string("[") + b + "]\ntype=sprite\nstage=0\nx=0\ny=0\nignore=" + back + "\n";
    file += "[Left]\ntype=sprite\nstage=0\nx=0\ny=0\nignore=" + frame + "\n";
    // Every style's close button at the same place.
    for (const char* c : {"Close", "DialogClose", "DialogClose2"})
      file += std::string("[") + c + "]\ntype=sprite\nstage=1\nx=150\ny=0\nnormal=" + button + "\nactive=" + button +
              "\npress=" + button + "\n";
    write(UIQuestWnd::kFile, file);
    quest = new UIQuestWnd;
    quest->LoadFromIni(UIQuestWnd::kFile, "Main");
    quest->SetHidden(true);
    parent.AddChild(quest);
  }
  // The windows go before the device.
  void TearDown() override {
    parent.DetachChild(quest);
    delete quest;
    quest = nullptr;
    DeleteRetiredWindows();
    InterfaceTest::TearDown();
  }
  // The content is handed over to the window, and the tests don't delete it. The returned pointer
  // stays usable after a close until DeleteRetiredWindows runs.
  Content* Open(i32 style, bool* deleted = nullptr) {
    auto* content = new Content;
    content->deleted = deleted;
    quest->SetContent(content, style);
    return content;
  }
  // A press and release of the left button at the point.
  void Click(int x, int y) {
    // The move comes first, so that the window knows what lies under the pointer when the press
    // arrives.
    quest->OnMouseMove(0, uiPoint(x, y));
    quest->OnKeyDown(kUIKeyLeftButton, uiPoint(x, y));
    quest->OnKeyUp(kUIKeyLeftButton, uiPoint(x, y));
  }
  bool Shown(const char* name) { return !Child(quest, name)->IsHidden(); }

  Parent parent;
  UIQuestWnd* quest = nullptr;

};

// The backs and frames take the window's size of 200 x 150 from [Main], not the size of the
// sprites inside them.
TEST_F(QuestWindow, LoadsEveryStyleHiddenInItsOrderAndNamesItself) {
  EXPECT_STREQ(quest->GetSectionName(), "QuestWnd");
  const char* order[] = {"Back1", "Frame1", "Back2", "Frame2", "Back3", "Frame3"};
  ASSERT_EQ(quest->ChildCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_STREQ(quest->Child(i)->GetSectionName(), order[i]);
    EXPECT_TRUE(quest->Child(i)->IsHidden());
    EXPECT_EQ(quest->Child(i)->xs, 200);
    EXPECT_EQ(quest->Child(i)->ys, 150);
  }
  EXPECT_EQ(quest->Child(0)->state, kUIIgnore) << "a background takes no focus";
  EXPECT_NE(Child(Child(quest, "Frame1"), "Close"), nullptr);
  EXPECT_NE(Child(Child(quest, "Frame2"), "DialogClose"), nullptr);
  EXPECT_NE(Child(Child(quest, "Back3"), "DialogBack2"), nullptr);
  // The timer counts as finished while nothing is open.
  EXPECT_TRUE(quest->dismissTimer.Has(kTimerFinished));
}

// Style 3 has no back or frame: its names are null, so the six windows are expected hidden while
// the content is still open.
TEST_F(QuestWindow, EachStyleShowsItsOwnPairOnly) {
  struct Case {
    i32 style;
    const char* shown[2];
  } cases[] = {{0, {"Back1", "Frame1"}}, {1, {"Back2", "Frame2"}}, {2, {"Back3", "Frame3"}}, {3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Open(c.style);
    EXPECT_TRUE(quest->IsOpen());
    for (const char* name : {"Back1", "Frame1", "Back2", "Frame2", "Back3", "Frame3"}) {
      const bool expected = (c.shown[0] != nullptr && std::string(c.shown[0]) == name) ||
                            (c.shown[1] != nullptr && std::string(c.shown[1]) == name);
      EXPECT_EQ(Shown(name), expected) << name;
    }
    ASSERT_NE(quest->Content(), nullptr);
    EXPECT_EQ(quest->Content()->xs, 200);
    quest->Close();
    // Deletes this round's content before the next one opens.
    DeleteRetiredWindows();
    EXPECT_EQ(quest->Content(), nullptr) << "every opening starts with its content alone";
  }
}

// The window counts 5000 ms from opening: after 4999 a click goes to the content alone, and one
// millisecond more makes the next click close it.
TEST_F(QuestWindow, AClickBeforeFiveSecondsReachesTheContentOnlyAndAfterItCloses) {
  Content* content = Open(0);
  quest->Update(4999);
  Click(10, 10);
  EXPECT_TRUE(quest->IsOpen());
  EXPECT_TRUE(parent.commands.empty());
  EXPECT_EQ(content->keys, 1);
  EXPECT_EQ(content->skips, 1);
  quest->Update(1);
  Click(10, 10);
  EXPECT_FALSE(quest->IsOpen());
  EXPECT_EQ(parent.commands, std::vector<std::string>{"QuestWnd"});
  // The content can still be read here because closing only retired it.
  EXPECT_EQ(content->keys, 2) << "the dismissing click still reaches the content";
  for (const char* name : {"Back1", "Frame1"}) EXPECT_FALSE(Shown(name)) << name;
  Click(10, 10);
  EXPECT_EQ(parent.commands.size(), 1u) << "a closed window reports nothing more";
}

// No time passes before the click, so it is the button that closes the window and not the dismiss
// time. The window reports itself first and the button's command follows.
TEST_F(QuestWindow, ACloseButtonClosesAndPassesItsCommandOn) {
  for (auto [style, name] : {std::pair{0, "Close"}, std::pair{1, "DialogClose"}, std::pair{2, "DialogClose2"}}) {
    SCOPED_TRACE(name);
    parent.commands.clear();
    Open(style);
    Click(155, 5);
    EXPECT_FALSE(quest->IsOpen());
    EXPECT_EQ(parent.commands, (std::vector<std::string>{"QuestWnd", name}));
    DeleteRetiredWindows();
  }
}

TEST_F(QuestWindow, AHiddenStyleTakesNoClick) {
  Open(1);
  // The pointer over the place of every style's close button: only style 1's is shown.
  Click(155, 5);
  EXPECT_EQ(parent.commands, (std::vector<std::string>{"QuestWnd", "DialogClose"}));
  Open(0);
  UIWnd* hiddenClose = Child(Child(quest, "Frame2"), "DialogClose");
  // The hidden frame is given the focus and its button the active state by hand, so that being
  // hidden is the one thing left to stop the press.
  Child(quest, "Frame2")->focus = 0;
  parent.commands.clear();
  hiddenClose->state = kUIActive;
  quest->OnKeyDown(kUIKeyLeftButton, uiPoint(155, 5));
  EXPECT_NE(hiddenClose->state, kUIPress) << "a hidden style's button is not pressed";
  quest->OnKeyUp(kUIKeyLeftButton, uiPoint(155, 5));
  EXPECT_TRUE(quest->IsOpen());
  EXPECT_TRUE(parent.commands.empty());
}

// The click is reported from inside the content's own child, so deleting the content at once would
// destroy windows whose calls are still running. Closing therefore only lets go of it, and
// Content() is null while the object still exists.
TEST_F(QuestWindow, AContentClosedByItsOwnButtonLivesUntilTheCallReturns) {
  bool deleted = false;
  Content* content = Open(2, &deleted);
  const std::string button = solid("own.tga", 20, 20, 0x808080);
  write("data/quest/pick.ini", "[Close]\ntype=sprite\nstage=1\nx=20\ny=100\nnormal=" + button + "\nactive=" + button +
                                   "\npress=" + button + "\n");
  ASSERT_NE(CreateLayoutChild(content, "data/quest/pick.ini", "Close", false), nullptr);
  // Lies on the content's button at (20, 100) and well away from the frame's at (150, 0).
  Click(25, 105);
  EXPECT_FALSE(quest->IsOpen());
  EXPECT_EQ(parent.commands, (std::vector<std::string>{"QuestWnd", "Close"}));
  EXPECT_EQ(quest->Content(), nullptr);
  EXPECT_FALSE(deleted) << "deleted inside the report of its own button";
  // The destructor runs here, while the local flag it writes to still exists.
  DeleteRetiredWindows();
  EXPECT_TRUE(deleted);
}

// The sprites overlap in steps: at (10, 10) all three lie on each other, at (30, 10) the content
// covers the back, and at (60, 60) there is only the back.
TEST_F(QuestWindow, DrawsBacksThenTheContentThenFramesThenOverTheFrame) {
  Content* content = Open(0);
  write("data/quest/green.ini", "[Green]\ntype=sprite\nstage=0\nx=5\ny=5\nignore=" +
                                    solid("green.tga", 40, 40, kContentColour) + "\n");
  ASSERT_NE(CreateLayoutChild(content, "data/quest/green.ini", "Green", false), nullptr);
  quest->Draw();
  EXPECT_EQ(at(10, 10), kFrameColour) << "the frame over the content";
  EXPECT_EQ(at(30, 10), kContentColour) << "the content over the background";
  EXPECT_EQ(at(60, 60), kBack);
  EXPECT_EQ(content->drawn, 1);
  EXPECT_EQ(content->over, 1);
  quest->Close();
  // The next call deletes the content, so the pointer is dropped first.
  content = nullptr;
  DeleteRetiredWindows();
  // Drawing a closed window without a content has to work too.
  quest->Draw();
}

}  // namespace
}  // namespace interfacetest
