// The score window: its rows at the content file's places, the table entered and written back at
// every opening, the final screen's OK that asks for the book, and the dialog's OK that goes to
// the opener at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/screen_calls.h"
#include "game/ui/menu/dialog_host.h"
#include "game/ui/menu/scores.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

// Opens the score window on a small layout and an eight-row table written to a test folder, then
// checks child positions, stored rows, commands and drawn pixels. SetUp writes the files and
// points the final screen's callback at a counter. TearDown takes the callback away and deletes
// retired windows before the base fixture goes down. A window is deleted by its test unless a
// dialog host was given it.
int gBookCalls = 0;
void countBook() { ++gBookCalls; }

class Opener : public Probe {
public:
  using Probe::Probe;
  // As the menus do: the scores' OK lets the dialog go at once.
  int OnCommand(UIWnd* sender) override {
    // The sender is read again on the next line, so the closed dialog and its button have to
    // outlive the Close call.
    if (std::string(sender->GetSectionName()) == "ScoresOk") host.Close();
    note(std::string("command ") + sender->GetSectionName());
    return 0;
  }
  Menu::cDialogHost host;
};

struct Row {
  std::u16string name;
  i32 value;
  // Lets whole tables be compared as vectors, so a row too many or in the wrong order fails as
  // well.
  bool operator==(const Row&) const = default;
};

class Scores : public WidgetSoftTest {
protected:
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    text("data/menu/menu_scores.ini",
         "[Main]\nx=100\ny=0\nxs=600\nys=500\ndeltaY=30\nplayerStrX=50\nplayerStrY=200\n"
         "playerScoresX=400\nplayerScoresY=205\n"
         "[Back]\ntype=sprite\nstage=1\nx=0\ny=0\nxs=300\nys=500\nnormal=back.tga\n"
         "[PlayerScores]\ntype=colorText\nxs=200\nys=20\n"
         "[PlayerStr]\ntype=colorText\nxs=100\nys=20\n"
         "[ScoresOk]\ntype=sprite\nstage=1\nx=250\ny=450\nxs=80\nys=30\n");
    // The picture is half the window's width: it covers x 100 to 399 of a window that runs to 699,
    // which leaves a strip beside it where a dim can be measured.
    solid("back.tga", 300, 500, 0x2040C0);
    writeTable({{u"A", 900}, {u"B", 800}, {u"C", 800}, {u"D", 500},
                {u"E", 400}, {u"F", 300}, {u"G", 200}, {u"H", 150}});
    cScreenCalls calls;
    calls.onFinalScoresClosed = countBook;
    SetScreenCalls(calls);
    gBookCalls = 0;
  }
  void TearDown() override {
    SetScreenCalls({});
    DeleteRetiredWindows();
    WidgetSoftTest::TearDown();
  }
  // Writes the rows as the user's table. The ini files in memory are dropped after the write, so
  // that the next load reads the new text. Names are narrowed character by character, so test
  // names have to be plain ASCII.
  void writeTable(const std::vector<Row>& rows) {
    std::string t;
    for (size_t k = 0; k < rows.size(); ++k)
      t += "[Score" + std::to_string(k) + "]\nname=" + std::string(rows[k].name.begin(), rows[k].name.end()) +
           "\nvalue=" + std::to_string(rows[k].value) + "\n";
    text("user/scores.ini", t);
    iniFreeAll();
    sysUseUserFolder((dir.path() + "/user").c_str());
  }
  static std::vector<Row> rowsOf(const cHighScores& table) {
    std::vector<Row> rows;
    for (i32 i = 0; i < table.Count(); ++i) rows.push_back({table.Get(i).name.text, table.Get(i).value});
    return rows;
  }
  // Collects the children that share a section name, in child order, because the window makes one
  // child per row from the same section.
  static std::vector<UIWnd*> named(UIWnd* w, const char* name) {
    std::vector<UIWnd*> found;
    for (int i = 0; i < w->ChildCount(); ++i)
      if (std::string(w->Child(i)->GetSectionName()) == name) found.push_back(w->Child(i));
    return found;
  }
};

TEST_F(Scores, NamesAndNumbersStandAtTheirRows) {
  Menu::UIScores* s = Menu::CreateScoresDialog(u"Zed", 0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->GetSectionName(), "MenuScores");
  // The section names run crosswise: PlayerScores children carry the names at playerStrX and
  // playerStrY, PlayerStr children the numbers at playerScoresX and playerScoresY.
  const std::vector<UIWnd*> names = named(s, "PlayerScores");
  const std::vector<UIWnd*> values = named(s, "PlayerStr");
  ASSERT_EQ(names.size(), 8u);
  ASSERT_EQ(values.size(), 8u);
  const char16_t* expected[] = {u"A", u"B", u"C"};
  const char* numbers[] = {"900", "800", "800"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(names[i]->x, 50);
    // Places are relative to the window, without its x of 100; row 2 stands at 200 + 2 * 30 = 260.
    EXPECT_EQ(names[i]->y, 200 + 30 * i);
    EXPECT_EQ(std::u16string(names[i]->text), expected[i]);
    EXPECT_EQ(values[i]->x, 400);
    EXPECT_EQ(values[i]->y, 205 + 30 * i);
    EXPECT_EQ(std::u16string(values[i]->text), std::u16string(numbers[i], numbers[i] + 3));
    EXPECT_EQ(values[i]->color, 0xFF96FF96u);
  }
  delete s;
}

TEST_F(Scores, EachOpeningEntersTheScoreAndRewritesTheFile) {
  const std::vector<Row> old = {{u"A", 900}, {u"B", 800}, {u"C", 800}, {u"D", 500},
                                {u"E", 400}, {u"F", 300}, {u"G", 200}, {u"H", 150}};
  std::vector<Row> ranked = old;
  // An equal score goes above the older ones: 800 lands at index 1, right after 900, and H with
  // 150 drops out to keep eight rows.
  ranked.insert(ranked.begin() + 1, {u"Zed", 800});
  ranked.pop_back();
  struct Case {
    const char16_t* name;
    i32 score;
    std::vector<Row> table;
  } cases[] = {
      {u"Zed", 800, ranked},  // above both old 800s; the last row goes
      {u"Zed", 100, old},     // below every row
      {u"Zed", 0, old},
      {u"Zed", -5, old},
      {u"", 5000, old},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The opening rewrites the file, so the old table is put back for the next case.
    writeTable(old);
    Menu::UIScores* s = Menu::CreateScoresDialog(c.name, c.score, 1);
    EXPECT_EQ(rowsOf(s->table), c.table);
    iniFreeAll();
    cHighScores saved;
    // The fixture writes no file at this defaults path, so the rows can come only from the user's
    // table.
    saved.Load("data/menu/no_defaults.ini");
    EXPECT_EQ(rowsOf(saved), c.table);  // written back, whether or not it changed
    delete s;
  }
}

TEST_F(Scores, FinalOkAsksForTheBookAndTheDialogOkGoesToTheOpener) {
  Menu::UIScores* final = Menu::CreateScoresDialog(u"Zed", 800, 1);
  UIWnd* ok = FindChildByName(final, "ScoresOk");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(final->OnCommand(ok), 1);
  EXPECT_EQ(gBookCalls, 1);
  delete final;

  Opener opener(&journal, "opener");
  Menu::UIScores* dialog = Menu::CreateScoresDialog(u"Zed", 0, 0);
  opener.host.Open(&opener, dialog, 4);
  ok = FindChildByName(dialog, "ScoresOk");
  ok->OnCommand(ok);
  EXPECT_EQ(journal, (Journal{"opener command ScoresOk"}));
  // The counter still holds the final screen's one call: the dialog's OK told the opener and did
  // not ask for the book.
  EXPECT_EQ(gBookCalls, 1);
  EXPECT_FALSE(opener.host.IsOpen());  // let go at once, no closing
}

TEST_F(Scores, TheFinalScreenDrawsItsBackdropWithoutTheDim) {
  struct Case {
    i32 mode;
    u32 besideTheBack;
  } cases[] = {{1, 0xFFFFFF}, {0, 0x696969}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Menu::UIScores* s = Menu::CreateScoresDialog(u"Zed", 0, c.mode);
    for (int i = 0; i < 20; ++i) s->Update(25);
    for (int frame = 0; frame < 2; ++frame) {
      // A dim shows only against a known ground. Refilling with white for both frames also shows
      // that the second frame is no darker than the first.
      grFillRect(0, 0, 1024, 768, 0xFFFFFFFF);
      EXPECT_EQ(s->Draw(), 0);
      EXPECT_EQ(at(110, 10), 0x2040C0u);  // the back
      EXPECT_NEAR(static_cast<int>(at(500, 10) & 0xFF), static_cast<int>(c.besideTheBack & 0xFF), 2);
      EXPECT_EQ(at(50, 10), 0xFFFFFFu);  // outside the window
    }
    // In mode 1 the Back child is hidden although its colour was found at 110, 10, so the backdrop
    // gets there without that child being shown.
    EXPECT_EQ(FindChildByName(s, "Back")->IsHidden(), c.mode == 1);
    delete s;
  }
}

}  // namespace
}  // namespace uitest
