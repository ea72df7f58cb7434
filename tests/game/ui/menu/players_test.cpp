// The players: the name field's characters, OK while the list would take the name and the warning
// while it would not, Enter on an enabled OK only, the player made current; the players dialog's
// slots, selection, deletion (current, last, middle), a ninth player and the sub-dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/user.h"
#include "engine/ui/ui_edit.h"
#include "game/ui/menu/player_name.h"
#include "game/ui/menu/players_dialog.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace uitest {
namespace {

// Runs the name dialog and the players dialog on small menu files and checks the player list that
// both work on. A name is either typed through the dialog, one character at a time past its
// filter, or set whole in the field. OK and the warning follow the name only at the next Update,
// so a test has to update between setting a name and confirming it. Dialogs opened through the
// host are carried by its updates until they close; the others are asked directly.
std::string nameFile(int strsize) {
  return "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("EditPlayerOK", 10, 10) + button("Warning", 10, 40) +
         "[EditPlayer]\ntype=ieEdit\nstage=1\nx=10\ny=80\nxs=900\nys=20\nstrsize=" + std::to_string(strsize) + "\n";
}

// Eight slots in rows 30 apart, and the other buttons all on one spot. The overlap does no harm,
// because the tests find a button by name and report it without using the pointer.
std::string playersFile() {
  std::string s = "[Main]\nx=0\ny=0\nxs=1024\nys=768\n";
  for (int i = 1; i <= 8; ++i) s += button(("Player" + std::to_string(i)).c_str(), 10, 30 * i);
  for (const char* b : {"Create", "SelectPlayer", "Delete", "Cancel", "Players", "PlayersMat"}) s += button(b, 300, 10);
  return s;
}

class Players : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    text(Menu::kPlayerNameFile, nameFile(9));
    text(Menu::kPlayersFile, playersFile());
    iniFreeAll();
  }
  // The dialog's field takes the text as typed, one character at a time, through the dialog.
  void type(UIWnd* dialog, const std::u16string& s) {
    for (char16_t c : s) dialog->OnChar(c, 0);
  }
  // Sets the text in one go, without the limits of typing: this is how the nine characters of
  // "NineChars" get into the field.
  static void setName(UIWnd* dialog, const char16_t* name) { child(dialog, "EditPlayer")->SetTextW(name); }
  static std::u16string currentName() { return gPlayerList.GetName(gPlayerList.CurrentIndex()).text; }
  static std::u16string selected(const Menu::UIPlayersMenu& d) { return d.selected.text; }
};

TEST_F(Players, OnlyTheCharactersANameMayHoldPass) {
  // The plain space is refused but the no-break space 0xA0 passes. Beyond the punctuation, the
  // refused codes 31 and 256 mark the outer limits: control characters below, and anything that
  // does not fit in one byte above.
  struct Case {
    u32 c;
    bool passes;
  } cases[] = {{'A', true}, {'z', true},  {'7', true},  {'-', true},  {'!', true},  {0xE9, true}, {0xA0, true},
               {' ', false}, {'@', false}, {'#', false}, {'$', false}, {'%', false}, {'^', false}, {'&', false},
               {'*', false}, {'(', false}, {')', false}, {'_', false}, {'+', false}, {'=', false}, {'\\', false},
               {'|', false}, {'/', false}, {'\'', false}, {'"', false}, {'[', false}, {']', false}, {'{', false},
               {'}', false}, {':', false}, {';', false}, {'~', false}, {'`', false}, {'<', false}, {'>', false},
               {'.', false}, {',', false}, {'?', false}, {31, false}, {256, false}, {0x141, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(Menu::IsNameCharacter(c.c), c.passes);
  }
  std::unique_ptr<Menu::UIPlayerName> d(Menu::CreatePlayerNameDialog(&gPlayerList));
  // The test's menu file names no font, so the field is given one before anything is typed; tests
  // that set the text whole do without.
  child(d.get(), "EditPlayer")->TakeFont(blockFont());
  type(d.get(), u"A A");  // the space between the two letters is dropped
  EXPECT_EQ(std::u16string(child(d.get(), "EditPlayer")->text), u"AA");
}

TEST_F(Players, OkShowsOnlyForANameTheListTakesAndTheWarningForATakenOne) {
  players({u"Ann"});
  // An empty name shows neither OK nor the warning. "ann" counts as taken beside "Ann", so case
  // makes no difference. "Eight888" has the longest length allowed; "NineChars" is one longer and
  // brings the warning although nobody has that name, and it needs the field of size 12 to fit.
  struct Case {
    const char16_t* name;
    int strsize;
    bool ok, warning;
  } cases[] = {
      {u"", 9, false, false},      {u"Ann", 9, false, true},      {u"ann", 9, false, true},
      {u"Bob", 9, true, false},    {u"Eight888", 9, true, false}, {u"NineChars", 12, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    // Written again for each case because the field's size changes, and before the dialog is made,
    // which reads it.
    text(Menu::kPlayerNameFile, nameFile(c.strsize));
    iniFreeAll();
    std::unique_ptr<Menu::UIPlayerName> d(Menu::CreatePlayerNameDialog(&gPlayerList));
    EXPECT_TRUE(child(d.get(), "Warning")->IsHidden());
    setName(d.get(), c.name);
    // The name is judged here; until this update the warning is still hidden, whatever the name.
    d->Update(25);
    UIWnd* ok = child(d.get(), "EditPlayerOK");
    EXPECT_EQ(!ok->IsHidden(), c.ok);
    EXPECT_EQ(ok->state != kUIIgnore, c.ok);
    EXPECT_EQ(!child(d.get(), "Warning")->IsHidden(), c.warning);
    // Neither Enter nor a click creates a player the list refuses.
    d->OnKeyDown(kUIKeyEnter, 0);
    // For a good name, Enter has already created the player and started the closing, so the count
    // must stay at 2 and not reach 3.
    click(d.get(), "EditPlayerOK");
    EXPECT_EQ(gPlayerList.Count(), c.ok ? 2 : 1);
    EXPECT_EQ(d->dialogState == Menu::UIDialog::kClosing, c.ok);
    // Leaves Ann alone again, so that the next case starts from one player.
    if (gPlayerList.Count() == 2) gPlayerList.Delete(1);
  }
}

TEST_F(Players, TheFieldHoldsEightCharactersWhateverItsSize) {
  text(Menu::kPlayerNameFile, nameFile(12));
  iniFreeAll();
  std::unique_ptr<Menu::UIPlayerName> d(Menu::CreatePlayerNameDialog(&gPlayerList));
  child(d.get(), "EditPlayer")->TakeFont(blockFont());
  // Ten characters typed and eight kept. The size of 12 would have room for more, so the limit is
  // not the field's size.
  type(d.get(), u"AAAAAAAAAA");
  EXPECT_EQ(std::u16string(child(d.get(), "EditPlayer")->text), u"AAAAAAAA");
}

TEST_F(Players, EnterOnAnEnabledOkCreatesTheCurrentPlayerAndTheCloseReportsIt) {
  players({u"Ann"});
  Menu::UIPlayerName* d = Menu::CreatePlayerNameDialog(&gPlayerList);
  host.host.Open(&host, d, 2);
  host.Update(25);  // an empty name: OK hidden and disabled
  setName(d, u"Ada");
  d->OnKeyDown(kUIKeyEnter, 0);  // not enabled again before the next update
  EXPECT_EQ(gPlayerList.Count(), 1);
  host.Update(25);
  d->OnKeyDown(kUIKeyEnter, 0);
  EXPECT_EQ(gPlayerList.Count(), 2);
  EXPECT_EQ(currentName(), u"Ada");
  EXPECT_EQ(child(d, "EditPlayerOK")->state, kUIPress);
  journal.clear();  // the field's own Enter went on to the host
  // The report comes only when the closing has run its course. The loop stops at the first entry
  // and gives up after 20 updates, 500 ms.
  for (int i = 0; i < 20 && journal.empty(); ++i) host.Update(25);
  // The 2 is the number given to Open, handed back with the button that closed the dialog.
  EXPECT_EQ(journal, Journal{"host report 2 EditPlayerOK"});
  EXPECT_TRUE(child(d, "Warning")->IsHidden());  // the name is listed now, but the dialog was closing
}

TEST_F(Players, TheSlotsShowTheListWithTheSelectedPlayerGreen) {
  players({u"Ann", u"Bob", u"Cy"});
  std::unique_ptr<Menu::UIPlayersMenu> d(Menu::CreatePlayersDialog(&gPlayerList));
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    // Three players fill slots 1 to 3; slots 4 to 8 are hidden and also take no input. The dialog
    // opens with the current player marked, here Ann in slot 1.
    UIWnd* slot = child(d.get(), ("Player" + std::to_string(i)).c_str());
    EXPECT_EQ(slot->IsHidden(), i > 3);
    EXPECT_EQ(slot->state, i > 3 ? kUIIgnore : kUINormal);
    if (i <= 3) {
      EXPECT_EQ(slot->color, i == 1 ? 0xFF00FF00u : 0xFFFFFFFFu);
    }
  }
  click(d.get(), "Player3");
  EXPECT_EQ(selected(*d), u"Cy");
  EXPECT_EQ(child(d.get(), "Player3")->color, 0xFF00FF00u);
  EXPECT_EQ(child(d.get(), "Player1")->color, 0xFFFFFFFFu);
  // "Players" and "PlayersMat" begin like a slot but mark nothing.
  for (const char* other : {"Players", "PlayersMat"}) {
    click(d.get(), other);
    EXPECT_EQ(selected(*d), u"Cy") << other;
  }
  // A click on a slot only marks a player; this button makes the marked one current.
  click(d.get(), "SelectPlayer");
  EXPECT_EQ(currentName(), u"Cy");
}

TEST_F(Players, DeletingMarksTheNextPlayerAndTheCurrentOneCannotGo) {
  // The mark keeps its index where it can. Deleting index 1 of four moves Cy up into index 1, and
  // Cy is marked. Deleting index 3 leaves nothing there, so the mark falls back to index 2, which
  // is Cy again.
  struct Case {
    const char* slot;
    std::vector<std::u16string> left;
    std::u16string marked;
  } cases[] = {
      {"Player1", {u"Ann", u"Bob", u"Cy", u"Dee"}, u"Ann"},  // the current player: a warning
      {"Player2", {u"Ann", u"Cy", u"Dee"}, u"Cy"},          // a middle one: the one moving up
      {"Player4", {u"Ann", u"Bob", u"Cy"}, u"Cy"},          // the last one: the one before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // Each case deletes from the list, so each starts with a fresh one of four.
    gPlayerList = cPlayerList{};
    players({u"Ann", u"Bob", u"Cy", u"Dee"});
    Menu::UIPlayersMenu* d = Menu::CreatePlayersDialog(&gPlayerList);
    host.host.Open(&host, d, 2);
    click(d, c.slot);
    click(d, "Delete");
    ASSERT_TRUE(d->HasSubDialog());
    const bool current = std::string(c.slot) == "Player1";
    // The button found tells which sub-dialog opened: a warning with a single OK for the current
    // player, a question with a Yes for the others.
    EXPECT_NE(child(d->SubDialog(), current ? "WarningOk" : "DialogYes"), nullptr);
    d->SubDialog()->OnCommand(child(d->SubDialog(), current ? "WarningOk" : "DialogYes"));
    // The answered sub-dialog needs updates to close, and they reach it from the host through the
    // players dialog.
    for (int i = 0; i < 20 && d->HasSubDialog(); ++i) host.Update(25);
    EXPECT_FALSE(d->HasSubDialog());
    std::vector<std::u16string> left;
    for (i32 i = 0; i < gPlayerList.Count(); ++i) left.push_back(gPlayerList.GetName(i).text);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(selected(*d), c.marked);
    // Marking and deleting others leaves the current player alone.
    EXPECT_EQ(currentName(), u"Ann");
    host.host.Close();
  }
}

TEST_F(Players, ANinthPlayerIsRefusedAndCreateOpensTheNameDialogOtherwise) {
  // Seven players leave one place, so Create may still ask for a name.
  players({u"A", u"B", u"C", u"D", u"E", u"F", u"G"});
  std::unique_ptr<Menu::UIPlayersMenu> d(Menu::CreatePlayersDialog(&gPlayerList));
  click(d.get(), "Create");
  ASSERT_TRUE(d->HasSubDialog());
  EXPECT_NE(dynamic_cast<Menu::UIPlayerName*>(d->SubDialog()), nullptr);
  // The eighth fills the list. A second dialog is needed for the refusal, because the first
  // already has its name dialog open.
  gPlayerList.Add(u"H");
  std::unique_ptr<Menu::UIPlayersMenu> full(Menu::CreatePlayersDialog(&gPlayerList));
  click(full.get(), "Create");
  ASSERT_TRUE(full->HasSubDialog());
  EXPECT_NE(child(full->SubDialog(), "YouCantCreate"), nullptr);
}

TEST_F(Players, ASubDialogAloneGetsTheInput) {
  players({u"Ann"});
  std::unique_ptr<Menu::UIPlayersMenu> d(Menu::CreatePlayersDialog(&gPlayerList));
  click(d.get(), "Create");
  child(d->SubDialog(), "EditPlayer")->TakeFont(blockFont());
  // Given to the players dialog, the character must arrive in the field of the name dialog above
  // it.
  d->OnChar('A', 0);
  EXPECT_EQ(std::u16string(child(d->SubDialog(), "EditPlayer")->text), u"A");
  // The dialog has had no update yet, so its opening is still ahead; a dimming that stays the same
  // over four updates shows that they did not advance it.
  const i32 dimBefore = d->DimAlpha();
  updates(d.get(), 4);
  EXPECT_EQ(d->DimAlpha(), dimBefore);  // the players dialog stands still meanwhile
}

}  // namespace
}  // namespace uitest
