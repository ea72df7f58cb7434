// The main menu and the global map: which menu map shows and what stands on it, the greeting
// line, the hosted dialogs getting the input alone, the exit after the question's close; the
// totems lit by the progress, the marker, a click choosing a level, the box over a totem.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/debug/debug_switches.h"
#include "game/core/util/menu_flow.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/object_type_keys.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/paths/path_finder.h"
#include "game/map/totems/world_totem.h"
#include "game/map/workers/menu_person.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/book_medals.h"
#include "game/ui/menu/global_map.h"
#include "game/ui/menu/main_menu.h"
#include "game/ui/menu/menu_map.h"
#include "game/ui/menu/options_dialog.h"
#include "game/ui/menu/player_name.h"
#include "game/ui/menu/scores.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace uitest {
namespace {

// Records the menu's way out: each flow hook adds its word, and an empty list means that the menu
// has asked for nothing yet.
std::vector<std::string> gFlow;

std::string menuFile() {
  std::string s = "[Main]\nx=0\ny=0\nxs=1024\nys=768\n"
                  "[Hello]\ntype=sprite\nstage=1\nx=600\ny=10\nxs=40\nys=20\n"
                  "[PlayerName]\ntype=sprite\nstage=1\nx=650\ny=10\nxs=80\nys=20\n"
                  "[Expert]\ntype=sprite\nstage=1\nx=5\ny=5\nxs=10\nys=10\n";
  int y = 100;
  // y grows before it is used, so the buttons stand at 140, 180 and so on down to 340, clear of
  // the greeting line at the top.
  for (const char* b : {"ChangePlayer", "Start", "Options", "Scores", "Book", "Exit"}) s += button(b, 800, y += 40);
  return s;
}

class MainMenu : public MenuTest {
protected:
  // Hooks, files and maps must all be in place before a test creates a menu, because the menu
  // reads its file and picks its map while it is being created. Player profiles are left to the
  // tests, since having no player is a case of its own.
  void SetUp() override {
    MenuTest::SetUp();
    gFlow.clear();
    cMenuFlow flow;
    flow.onStartPressed = [] { gFlow.push_back("start"); };
    flow.onExitConfirmed = [] { gFlow.push_back("exit"); };
    flow.onGlobalMapPlay = [] { gFlow.push_back("play"); };
    flow.onGlobalMapMenu = [] { gFlow.push_back("menu"); };
    flow.onGlobalMapBook = [] { gFlow.push_back("book"); };
    SetMenuFlow(flow);
    text(Menu::kMainMenuFile, menuFile());
    text(Menu::kPlayerNameFile, "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("EditPlayerOK", 10, 10) +
                                    button("Warning", 10, 40) + "[EditPlayer]\ntype=ieEdit\nstage=1\nxs=900\nys=20\n");
    text(Menu::kOptionsFile, "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("OptionsOk", 10, 10));
    iniFreeAll();
    for (i32 i = 0; i < kMenuMapCount; ++i) {
      maps[i] = std::make_unique<cMap>();
      finders[i] = std::make_unique<cPathFinder>(maps[i].get());
      // The levels are spread so that different progress values show different numbers of
      // buildings. They are added in rising order, which shown() and the tables of expected values
      // rely on.
      for (i32 level : {0, 1, 5, 12, 25}) {
        auto* b = new Map::cBuildingForMenuMap;
        b->typeKey = ObjectTypeKey::menuBuilding;
        b->level = level;
        maps[i]->AddObject(b);
      }
      // The slot gets plain pointers; the fixture keeps the ownership of the map and its finder.
      GetMenuMapSlot(i) = {maps[i].get(), finders[i].get()};
    }
  }
  void TearDown() override {
    // The global slots are emptied before the fixture's maps are destroyed, so no slot points at a
    // dead map. The switch goes back to 0, or later menus would follow it instead of the player's
    // progress.
    for (i32 i = 0; i < kMenuMapCount; ++i) GetMenuMapSlot(i) = {};
    SetDebugSwitch(DebugSwitch::Game_Map_Menu, 0);
    SetMenuFlow(cMenuFlow{});
    MenuTest::TearDown();
  }
  static Menu::UIMapForMainMenu* menuMap(Menu::UIMainMenu& m) {
    // Gives null both when the child is missing and when it has another type, so callers check the
    // result before using it.
    return dynamic_cast<Menu::UIMapForMainMenu*>(child(&m, "MenuMap"));
  }
  // One entry per object in the map's own order: true, true, false, false, false means that the
  // buildings of levels 0 and 1 show and those of 5, 12 and 25 do not.
  static std::vector<bool> shown(const cMap& map) {
    std::vector<bool> v;
    for (i32 i = 0; i < map.Count(); ++i) v.push_back(!map.At(i)->Has(Map::ObjectFlags::Hidden));
    return v;
  }
  std::unique_ptr<cMap> maps[kMenuMapCount];
  // Declared after the maps, so the finders are destroyed before the maps they were built on.
  std::unique_ptr<cPathFinder> finders[kMenuMapCount];
};

TEST_F(MainMenu, TheMenuMapFollowsTheSwitchOrTheProgress) {
  // Switch values 1 to 3 pick maps 0 to 2 and also decide how much of the map is shown, even with
  // levelMax at 1. With the switch at 0 the progress decides: map 1 from level 10, map 2 from
  // level 20, and buildings up to levelMax. Without a player only the building of level 0 shows.
  struct Case {
    const char* what;
    i32 mapSwitch, levelMax;
    bool player;
    i32 map;  // -1: the empty entry
    std::vector<bool> shown;
  } cases[] = {
      {"switch 1", 1, 1, true, 0, {true, true, true, false, false}},
      {"switch 2", 2, 1, true, 1, {true, true, true, true, false}},
      {"switch 3", 3, 1, true, 2, {true, true, true, true, true}},
      {"switch 4", 4, 1, true, -1, {}},
      {"levelMax 1", 0, 1, true, 0, {true, true, false, false, false}},
      {"levelMax 9", 0, 9, true, 0, {true, true, true, false, false}},
      {"levelMax 10", 0, 10, true, 1, {true, true, true, false, false}},
      {"levelMax 20", 0, 20, true, 2, {true, true, true, true, false}},
      {"no player", 0, 1, false, 0, {true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new list for each case; otherwise the player of the previous case would remain and "no
    // player" could not be tested.
    gPlayerList = cPlayerList{};
    if (c.player) {
      players({u"Ann"});
      gPlayerList.Profile().levelMax = c.levelMax;
    }
    // Set before the menu is created, because the map is chosen during creation.
    SetDebugSwitch(DebugSwitch::Game_Map_Menu, c.mapSwitch);
    std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
    Menu::UIMapForMainMenu* w = menuMap(*m);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(m->Child(m->ChildCount() - 1), w);  // the last child: drawn under the rest
    if (c.map < 0) {
      // An empty map slot is allowed: the widget still exists, only without a map, so there are no
      // buildings to compare.
      EXPECT_EQ(w->map, nullptr);
      continue;
    }
    EXPECT_EQ(w->map, maps[c.map].get());
    EXPECT_EQ(shown(*maps[c.map]), c.shown);
    // Without a player the name dialog is already open when creation returns.
    EXPECT_EQ(m->DialogKindOpen(), c.player ? Menu::UIMainMenu::kNone : Menu::UIMainMenu::kPlayers);
  }
}

// The map's workers get the map and its finder to walk on; one above the progress is disabled.
TEST_F(MainMenu, TheMenuMapsWorkersWalkUpToThePlayersLevel) {
  auto* early = new Map::cPersonForMenuMap;
  early->typeKey = ObjectTypeKey::menuPerson;
  early->level = 0;
  auto* late = new Map::cPersonForMenuMap;
  late->typeKey = ObjectTypeKey::menuPerson;
  late->level = 5;
  // Map 0 serves both cases, since levelMax 4 and 5 both lie below 10, where the next map takes
  // over.
  maps[0]->AddObject(early);
  maps[0]->AddObject(late);
  players({u"Ann"});
  struct Case {
    i32 levelMax;
    bool lateDisabled;
  } cases[] = {{4, true}, {5, false}};
  // The limit includes the player's own level: a worker of level 5 is disabled at levelMax 4 and
  // walks at 5. Both cases use the same objects, so the second also proves that a new menu enables
  // and shows again what an earlier one had disabled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelMax);
    gPlayerList.Profile().levelMax = c.levelMax;
    std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
    for (const Map::cPersonForMenuMap* w : {early, late}) {
      EXPECT_EQ(w->menuMap, maps[0].get());
      EXPECT_EQ(w->finder, finders[0].get());
    }
    EXPECT_FALSE(early->disabled);
    EXPECT_EQ(late->disabled, c.lateDisabled);
    EXPECT_EQ(late->Has(Map::ObjectFlags::Hidden), c.lateDisabled);
  }
}

TEST_F(MainMenu, TheGreetingLineIsCentredOnTheName) {
  // The shift is 8 for each character short of nine: "Anna" gives (9 - 4) * 8 = 40, "Ann" gives 48
  // and an eight-character name 8. The greeting and the name move by the same amount, so the gap
  // between them stays the same.
  struct Case {
    const char16_t* name;
    i32 shift;
  } cases[] = {{u"Anna", 40}, {u"Ann", 48}, {u"Eight888", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    gPlayerList = cPlayerList{};
    players({c.name});
    std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
    EXPECT_EQ(child(m.get(), "Hello")->x, 600 + c.shift);
    EXPECT_EQ(child(m.get(), "PlayerName")->x, 650 + c.shift);
    EXPECT_EQ(std::u16string(child(m.get(), "PlayerName")->text), c.name);
  }
  // Nine characters stand at the ini places: a name the list cannot hold, shown directly.
  std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
  UIWnd* name = child(m.get(), "PlayerName");
  name->SetTextW(u"NineChars");
  m->greetingX = 600;
  m->nameX = 650;
  // The flag is changed on the profile after the menu was built, so ShowPlayerName must read it
  // anew on each call.
  gPlayerList.Profile().expert = 0;
  m->ShowPlayerName();  // the list's name again, and "Expert" hidden
  EXPECT_TRUE(child(m.get(), "Expert")->IsHidden());
  gPlayerList.Profile().expert = 1;
  m->ShowPlayerName();
  EXPECT_FALSE(child(m.get(), "Expert")->IsHidden());  // it follows the current player
}

TEST_F(MainMenu, WithoutAPlayerTheNameDialogOpensAndAloneGetsTheInput) {
  std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
  ASSERT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kPlayers);
  auto* dialog = dynamic_cast<Menu::UIPlayerName*>(m->OpenDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent, m.get());
  EXPECT_LT(m->IndexOf(dialog), 0);  // hosted, not a child
  UIWnd* start = child(m.get(), "Start");
  // The pointer is moved over the Start button, which would take the focus if the menu handled the
  // move itself. While a dialog is hosted, the focus must not change.
  const i32 focusBefore = m->focus;
  m->OnMouseMove(0, u32(start->x + 5) | (u32(start->y + 5) << 16));
  EXPECT_EQ(m->focus, focusBefore);
  child(dialog, "EditPlayer")->TakeFont(blockFont());
  // Sent to the menu, not to the dialog: the letter arriving in the edit field proves that the
  // menu passes its input on.
  m->OnChar('A', 0);
  EXPECT_EQ(std::u16string(child(dialog, "EditPlayer")->text), u"A");
  // The created player is greeted once the dialog has closed.
  m->Update(25);
  m->OnKeyDown(kUIKeyEnter, 0);
  // Closing takes time, so the updates go on until no dialog is open. The limit of 20, or 500 ms,
  // makes a dialog that never closes fail the test and not hang it.
  for (int i = 0; i < 20 && m->DialogKindOpen() != 0; ++i) m->Update(25);
  EXPECT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kNone);
  EXPECT_EQ(std::u16string(child(m.get(), "PlayerName")->text), u"A");
}

TEST_F(MainMenu, ExitThenYesLeavesOnlyAfterTheQuestionHasClosed) {
  players({u"Ann"});
  std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
  click(m.get(), "Exit");
  ASSERT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kExitQuestion);
  UIWnd* question = m->OpenDialog();
  click(m.get(), "Options");  // the menu's buttons do nothing meanwhile
  EXPECT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kExitQuestion);
  // The answer only starts the closing. The exit hook runs later, from the menu's own update,
  // which is why the updates are counted.
  question->OnCommand(child(question, "DialogYes"));
  int updates = 0;
  while (gFlow.empty() && updates < 40) {
    m->Update(25);
    ++updates;
  }
  EXPECT_EQ(gFlow, std::vector<std::string>{"exit"});
  EXPECT_EQ(updates, 16);  // 400 ms of closing; the update that heard the report leaves
  // No: the question closes and the menu stays.
  gFlow.clear();
  std::unique_ptr<Menu::UIMainMenu> again(Menu::CreateMainMenuScreen());
  click(again.get(), "Exit");
  again->OpenDialog()->OnCommand(child(again->OpenDialog(), "DialogNo"));
  updates = 0;
  // The "No" path calls no hook, so the loop watches the dialog and not the log.
  while (again->DialogKindOpen() != 0 && updates < 40) {
    again->Update(25);
    ++updates;
  }
  // One more update after the close, because an exit would be carried out in an update; only then
  // does an empty log prove that the menu stays.
  again->Update(25);
  EXPECT_TRUE(gFlow.empty());
  EXPECT_FALSE(again->exitConfirmed);
}

TEST_F(MainMenu, OptionsOpenOnTheProfileAndOkClosesThemAtOnce) {
  players({u"Ann"});
  std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
  click(m.get(), "Options");
  auto* options = dynamic_cast<Menu::UIOptions*>(m->OpenDialog());
  ASSERT_NE(options, nullptr);
  // The same address, not equal contents: the dialog works on the profile in the list, so a change
  // made there needs no copying back.
  EXPECT_EQ(options->profile, &gPlayerList.Profile());
  options->OnCommand(child(options, "OptionsOk"));
  // No update has run since the button, so this dialog closes without a fade, unlike the exit
  // question.
  EXPECT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kNone);
  // Start works again as soon as the dialog is gone; with one open, the menu's buttons do nothing.
  click(m.get(), "Start");
  EXPECT_EQ(gFlow, std::vector<std::string>{"start"});
}

TEST_F(MainMenu, ScoresOpenTheTableAndOkClosesIt) {
  players({u"Ann"});
  text(Menu::kScoresFile, "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("ScoresOk", 10, 10));
  // Needed here again, as this file is written after the fixture's own call in SetUp.
  iniFreeAll();
  std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
  click(m.get(), "Scores");
  auto* scores = dynamic_cast<Menu::UIScores*>(m->OpenDialog());
  ASSERT_NE(scores, nullptr);
  EXPECT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kScores);
  EXPECT_EQ(scores->mode, 0);
  // The dialog's button is given to the menu's OnCommand, so it is the menu that closes the table.
  m->OnCommand(child(scores, "ScoresOk"));
  EXPECT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kNone);
}

// The book is hosted in mode 0 on the player's counters; its close button closes it at once.
TEST_F(MainMenu, BookOpensOnThePlayersCountersAndItsCloseButtonClosesIt) {
  players({u"Ann"});
  gPlayerList.Profile().achievements[0] = 42;
  text(Menu::kBookFile, "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("BookClose", 10, 10));
  iniFreeAll();
  // Static, so that the lambda below can set it without a capture.
  static const i32* laidOut = nullptr;
  Menu::cBookMedals medals;
  medals.layout = [](const i32* counters) { laidOut = counters; };
  Menu::SetBookMedals(medals);
  std::unique_ptr<Menu::UIMainMenu> m(Menu::CreateMainMenuScreen());
  click(m.get(), "Book");
  auto* book = dynamic_cast<Menu::UIBook*>(m->OpenDialog());
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kBook);
  EXPECT_EQ(book->mode, Menu::UIBook::kHosted);
  EXPECT_EQ(book->parent, m.get());
  // The book is laid out from the profile's own counter array, not from a copy.
  EXPECT_EQ(laidOut, gPlayerList.Profile().achievements);
  click(m.get(), "Scores");  // nothing else opens over it
  EXPECT_EQ(m->OpenDialog(), book);
  book->OnCommand(child(book, "BookClose"));
  EXPECT_EQ(m->DialogKindOpen(), Menu::UIMainMenu::kNone);
  // The book is still read here after its close. That is possible only because its deletion waits
  // until the call that closed it has ended.
  EXPECT_EQ(book->parent, nullptr);  // let go, deleted after the call under way
  // The layout hook is global, so it is cleared before other tests open a book.
  Menu::SetBookMedals({});
}

// The world map's totems, placed for the box and the clicks; the marker is an icon.
class GlobalMap : public MainMenu {
protected:
  void SetUp() override {
    MainMenu::SetUp();
    text(Menu::kGlobalMapFile, "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("Play", 10, 700) +
                                   button("Menu", 100, 700) + button("Book", 200, 700));
    text(Menu::kTotemInfoFile, "[Main]\nx=0\ny=0\nxs=100\nys=60\n"
                               "[LevelNum]\ntype=sprite\nstage=1\nxs=30\nys=10\n"
                               "[TimeNum]\ntype=sprite\nstage=1\ny=20\nxs=30\nys=10\n"
                               "[ScoresNum]\ntype=sprite\nstage=1\ny=40\nxs=30\nys=10\n"
                               "[Frame]\ntype=sprite\nstage=1\nxs=120\nys=70\n");
    iniFreeAll();
    world = std::make_unique<cMap>();
    for (i32 level = 1; level <= 30; ++level) {
      auto* t = new Map::cTotemForWorldMap;
      t->typeKey = ObjectTypeKey::globalTotem;
      t->level = level;
      // Totems stand 30 apart and are 10 wide, so their areas do not overlap and a given x meets
      // one totem at most: level 3 at 90, level 5 at 150.
      t->position = {f32(30 * level), 300.0f};
      t->boundXS = 10;
      t->boundYS = 20;
      world->AddObject(t);
      // The index is one less than the level: totems[2] is the totem of level 3.
      totems.push_back(t);
    }
    marker = new Map::cObject;
    // The screen is given no pointer to the marker; the type and subtype are what tell it apart
    // from the totems.
    marker->typeKey = HashString("icon");
    marker->subTypeKey = HashString("focusMarker");
    marker->SetFlag(Map::ObjectFlags::Operable, false);
    world->AddObject(marker);
    gWorldMap = world.get();
    players({u"Ann"});
  }
  void TearDown() override {
    // The global pointer is cleared before the world is destroyed, so it does not outlive the map.
    gWorldMap = nullptr;
    world.reset();
    MainMenu::TearDown();
  }
  cPlayerProfile& profile() { return gPlayerList.Profile(); }
  // Packs a point as the mouse calls take it, x in the low 16 bits and y in the high 16. The mask
  // keeps a negative x from spilling into y.
  static u32 at(i32 x, i32 y) { return u32(x & 0xFFFF) | (u32(y & 0xFFFF) << 16); }

  std::unique_ptr<cMap> world;
  std::vector<Map::cTotemForWorldMap*> totems;
  Map::cObject* marker = nullptr;
};

TEST_F(GlobalMap, TheTotemsAreLitByTheProgressAndTheMarkerStandsUnderTheCurrentLevel) {
  profile().levelMax = 5;
  // The current level differs from the highest one on purpose, so the test can tell which of the
  // two the marker follows.
  profile().level = 4;
  profile().SetPerfect(2, true);
  std::unique_ptr<Menu::UIGlobalMap> g(Menu::CreateGlobalMapScreen());
  for (Map::cTotemForWorldMap* t : totems) {
    SCOPED_TRACE(t->level);
    // Above levelMax a totem is unlit and hidden (0), at levelMax it is 1, and below that it is 2,
    // or 3 when the level was won perfectly. With levelMax 5, totem 6 gives 0, totem 5 gives 1,
    // totem 4 gives 2 and totem 2 gives 3.
    const i32 lit = t->level > 5 ? 0 : t->level == 5 ? 1 : t->level == 2 ? 3 : 2;
    EXPECT_EQ(t->litState, lit);
    EXPECT_EQ(t->Has(Map::ObjectFlags::Hidden), lit == 0);
    EXPECT_EQ(t->isCurrentLevel, t->level == 4 ? 1 : 0);
  }
  // The totem of level 4 stands at x 4 * 30 = 120 and y 300; the marker goes 10 below it.
  EXPECT_EQ(marker->RoundedPosition(), (Point{120, 310}));
  EXPECT_FALSE(marker->Has(Map::ObjectFlags::Hidden));
}

TEST_F(GlobalMap, AClickOnAnOpenTotemChoosesItsLevelOnly) {
  profile().levelMax = 5;
  profile().level = 5;
  std::unique_ptr<Menu::UIGlobalMap> g(Menu::CreateGlobalMapScreen());
  // All clicks go to the same screen, so the order matters. After totem 3 is chosen, the click on
  // hidden totem 6 must leave level 3, and the click on empty ground must leave 5.
  struct Case {
    i32 x;
    i32 level;
  } cases[] = {{90, 3}, {180, 3}, {150, 5}, {0, 5}};  // totem 3, hidden totem 6, totem 5, nothing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    g->OnKeyDown(kUIKeyLeftButton, at(c.x, 300));
    EXPECT_EQ(profile().level, c.level);
    // Choosing a lower level to play again must not take away the progress.
    EXPECT_EQ(profile().levelMax, 5);
  }
  EXPECT_EQ(marker->RoundedPosition(), (Point{150, 310}));
  // The buttons belong to the screen's first child, not to the screen itself.
  click(g->Child(0), "Play");
  click(g->Child(0), "Menu");
  click(g->Child(0), "Book");
  EXPECT_EQ(gFlow, (std::vector<std::string>{"play", "menu", "book"}));
}

TEST_F(GlobalMap, TheBoxOverAnOpenTotemShowsItsLevelTimeAndScore) {
  profile().levelMax = 5;
  // The box shows the stored total as it is, 1234, and not the gain over level 2, which would be
  // 834.
  profile().SetScore(3, 1234);  // the total after winning level 3
  profile().SetScore(2, 400);
  // 125 seconds are 2 minutes and 5 seconds, shown with two digits each.
  profile().SetTime(3, 125);
  std::unique_ptr<Menu::UIGlobalMap> g(Menu::CreateGlobalMapScreen());
  Menu::UIGlobalMapTotemInfo* box = g->infoBox;
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsHidden());
  g->OnMouseMove(0, at(90, 300));
  EXPECT_EQ(g->infoTotem, totems[2]);
  EXPECT_FALSE(box->IsHidden());
  // The box is centred over the totem: half the frame's width of 120 is taken from x. Upwards go
  // the frame's height of 70 and a gap of 50, so its top is at 180.
  EXPECT_EQ(box->x, 90 - 60);
  EXPECT_EQ(box->y, 300 - 70 - 50);
  box->Draw();
  EXPECT_EQ(std::u16string(child(box, "LevelNum")->text), u"3");
  EXPECT_EQ(std::u16string(child(box, "TimeNum")->text), u"02:05");
  EXPECT_EQ(std::u16string(child(box, "ScoresNum")->text), u"1234");
  // A hidden totem shows nothing and hides the box after its fade.
  g->OnMouseMove(0, at(180, 300));
  EXPECT_EQ(g->infoTotem, nullptr);
  for (int i = 0; i < 20; ++i) g->Update(25);
  EXPECT_TRUE(box->IsHidden());
}

}  // namespace
}  // namespace uitest
