// The menu files: the first byte picks which file the rest becomes (the start-up and level
// loading screens, the hint panel, the name, players and options dialogs, the main menu, the
// global map and its box, the achievements book); the other files are the small samples below. Each screen and dialog
// is built, gets keys, characters, pointer moves and clicks on its children, is updated and
// drawn on the recording device. Every picture and font the input loads is given back.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "engine/ui/ui_wnd.h"
#include "fuzz_support.h"
#include "held_pictures.h"
#include "recording_graphics.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/menu_flow.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/game_loading.h"
#include "game/ui/menu/global_map.h"
#include "game/ui/menu/level_loading.h"
#include "game/ui/menu/loading_hint.h"
#include "game/ui/menu/main_menu.h"
#include "game/ui/menu/options_dialog.h"
#include "game/ui/menu/player_name.h"
#include "game/ui/menu/players_dialog.h"

namespace {

// At 25 ms an update, a window that runs all the steps lives through three seconds.
constexpr int kSteps = 120;

// One row for each file an input can replace: where the file lies below the target's folder, and
// the text it has for every input that picks another row.
struct cMenuFile {
  const char* path;
  const char* sample;
};

// Buttons for the dialog file, which has no row in the table below: writeContent writes it once
// and no input replaces it.
const std::string kButtons = "[DialogYes]\ntype=ieButton\nstage=1\nxs=20\nys=10\n[DialogNo]\ntype=ieButton\nstage=1\n"
                             "[WarningOk]\ntype=ieButton\nstage=1\n";

// The order matters: an input's first byte is taken as an index into this table, so a row added,
// removed or moved makes saved inputs land on other files.
const cMenuFile kFiles[] = {
    {Menu::kAppLoadingFile, "[Main]\nxs=1024\nys=768\n[Bar]\ntype=progress\nstage=1\nxs=100\nys=10\n"
                            "[PressAnyKey]\ntype=text\nstage=1\nisIgnore=1\nfont=data/fonts/f.tga\nname=A\n"},
    {Menu::kLevelLoadingFile, "[Main]\nxs=1024\nys=768\n[Bar]\ntype=progress\nstage=1\n[PressAnyKey]\ntype=sprite\n"},
    {Menu::kLoadingHintFile, "[Main]\nhintsMax=2\nx=10\ny=10\nxs=300\nys=200\n[Frame]\ntype=sprite\nstage=1\n"},
    {Menu::kPlayerNameFile, "[Main]\nxs=1024\nys=768\n[EditPlayerOK]\ntype=ieButton\nstage=1\n[Warning]\ntype=sprite\n"
                            "[EditPlayer]\ntype=ieEdit\nstage=1\nxs=300\nys=20\nstrsize=9\nfont=data/fonts/f.tga\n"},
    {Menu::kPlayersFile, "[Main]\nxs=1024\nys=768\n[Player1]\ntype=ieButton\nstage=1\nxs=50\nys=10\n[Player2]\ntype=ieButton\n"
                         "[Create]\ntype=ieButton\nstage=1\n[Delete]\ntype=ieButton\nstage=1\n[SelectPlayer]\ntype=ieButton\n"
                         "[Cancel]\ntype=ieButton\n"},
    {Menu::kOptionsFile, "[Main]\nxs=1024\nys=768\n[Music]\ntype=progress\nstage=1\nxs=100\nys=10\n[Sound]\ntype=progress\n"
                         "[Tips]\ntype=switch\nstage=1\n0=Off\n1=On\n[Off]\nxs=5\n[On]\nxs=5\n[OptionsOk]\ntype=ieButton\n"},
    {Menu::kMainMenuFile, "[Main]\nxs=1024\nys=768\n[Hello]\ntype=text\nx=300\n[PlayerName]\ntype=text\nx=400\n"
                          "[Start]\ntype=ieButton\nstage=1\n[Exit]\ntype=ieButton\nstage=1\n[Options]\ntype=ieButton\n"
                          "[ChangePlayer]\ntype=ieButton\n[Version]\ntype=text\n[Book]\ntype=ieButton\n"},
    {Menu::kGlobalMapFile, "[Main]\nxs=1024\nys=768\n[Play]\ntype=ieButton\nstage=1\n[Menu]\ntype=ieButton\n"},
    {Menu::kTotemInfoFile, "[Main]\nxs=100\nys=60\n[LevelNum]\ntype=text\n[TimeNum]\ntype=text\n[Frame]\ntype=sprite\nxs=90\n"},
    {Menu::kBookFile, "[Main]\nxs=1024\nys=768\nPadX=10\ndeltaX=300\ndeltaY=100\n[Pad]\ntype=sprite\nxs=40\nys=20\n"
                      "[Pattern]\ntype=sprite\n[Left]\ntype=sprite\nstage=1\nxs=40\nys=40\n"
                      "[Right]\ntype=sprite\nstage=1\nx=40\nxs=40\nys=40\n[BookClose]\ntype=ieButton\nstage=1\n"
                      "[Back]\ntype=sprite\n[page]\nx=5\n[p0]\nx=1\n[p1]\ny=2\n[p2]\nx=3\ny=4\n"},
};
constexpr int kFileCount = int(sizeof kFiles / sizeof kFiles[0]);

void write(const std::string& name, const std::string& text) {
  fuzzsupport::writeFile(name.c_str(), text.data(), text.size());
}

// Creates its folders relative to the current directory, so it has to be called from inside
// inFolder, as startGraphics does.
void writeContent() {
  std::filesystem::create_directories("data/menu/LoadingHints");
  std::filesystem::create_directories("data/fonts");
  std::filesystem::create_directories("user");
  // An uncompressed true-colour TGA: an 18-byte header for 32 by 16 pixels at 24 bits, rows from
  // the top down. The pixel loop must match these sizes: 32 * 16 * 3 = 1536 bytes follow the
  // header.
  std::vector<u8> tga(18, 0);
  tga[2] = 2;
  tga[12] = 32;
  tga[14] = 16;
  tga[16] = 24;
  tga[17] = 0x20;
  for (int i = 0; i < 32 * 16 * 3; ++i) tga.push_back(u8(i * 37));
  fuzzsupport::writeFile("data/fonts/f.tga", tga.data(), tga.size());
  write("data/fonts/f.fh", "0 8 3\n65 0 0 0 6 1\n66 7 0 -1 6 0\n67 14 0 5\n");
  // Two hint files, as many as the hintsMax=2 of the hint panel's sample; the first also names the
  // second in its Include section.
  write("data/menu/LoadingHints/hint1.ini", "[Main]\n[Text]\ntype=text\nfont=data/fonts/f.tga\nname=AB\n"
                                            "[Include]\n0=data/menu/LoadingHints/hint2.ini\n");
  write("data/menu/LoadingHints/hint2.ini", "[More]\ntype=sprite\nstage=1\nxs=5\nys=5\n");
  write(Menu::kDialogFile, "[Main]\nxs=1024\nys=768\n" + kButtons + "[Exit]\ntype=sprite\n[DeletePlayer]\ntype=sprite\n");
}

// Runs once per process, through the static reference in the entry point. The held object is never
// deleted, so that reference stays valid for every input.
fuzzsupport::cHeldPictures& startGraphics() {
  fuzzsupport::startRecordingGraphics();
  auto* held = new fuzzsupport::cHeldPictures;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    writeContent();
    // The font is loaded here, after writeContent has made its files and while the current folder
    // still resolves the relative path.
    held->Font("data/fonts/f.tga");
    sysUseUserFolder((fuzzsupport::folder() + "/user").c_str());
  });
  cMenuFlow flow;
  flow.prepareLevelLoad = [] { return 11; };
  flow.startLevelLoading = [] { LoadingThreadSync().progress = 11; };
  SetMenuFlow(flow);
  return *held;
}

// Keys, characters, pointer moves and a click on each child in turn, with updates and draws.
void exercise(UIWnd* window) {
  if (window == nullptr) return;
  for (int step = 0; step < kSteps; ++step) {
    const u32 at = uiPoint(step * 9 % 1024, step * 5 % 768);
    window->OnMouseMove(0, at);
    // The step between letters, 3, shares no factor with 26, so a full run types the whole
    // alphabet: step 0 gives A, step 3 gives D, step 27 gives B.
    if (step % 3 == 0) window->OnChar(u32('A' + step % 26), 0);
    if (step % 11 == 0) window->OnKeyDown(step % 2 ? kUIKeyEnter : 1, at);
    // Clicks fall on steps 0, 17 and so on to 119, eight in a full run, and wrap around the
    // children: with three of them the fourth click, at step 51, is on child 0 again. The count is
    // read anew each time because a command may change the children.
    if (step % 17 == 0 && window->ChildCount() > 0) {
      UIWnd* child = window->Child(step / 17 % window->ChildCount());
      if (child != nullptr) window->OnCommand(child);
    }
    // A non-zero result ends the run only if the window is not the current screen. A screen that
    // is still current goes on; a dialog, exercised with no current screen, stops at its first
    // non-zero result.
    if (window->Update(25) != 0 && GetCurrentScreen() != window) break;
    if (step % 30 == 0) {
      grBeginFrame();
      window->Draw();
    }
  }
}

void runScreens() {
  CreateScreenRoot();
  // The list is global, so it is emptied here and again at the end: each input starts without
  // players, whatever names the dialogs added before.
  gPlayerList = cPlayerList{};
  const auto show = [](UIWnd* screen) {
    SetCurrentScreen(screen);
    // Works on whatever is current after the switch, which may be null; exercise then returns at
    // once.
    exercise(GetCurrentScreen());
    SetCurrentScreen(nullptr);
    // Comes after the screen is dropped, so that windows retired up to then are gone before the
    // next screen is built.
    DeleteRetiredWindows();
  };
  show(Menu::CreateAppLoadingScreen());
  show(Menu::CreateLevelLoadingScreen({}, 1));
  show(Menu::CreateMainMenuScreen());  // no player: the name dialog
  gPlayerList.Add(u"Ann");
  gPlayerList.Add(u"Bob");
  // A player has to be selected before the calls below that take the list's profile.
  gPlayerList.Select(0);
  show(Menu::CreateMainMenuScreen());
  show(Menu::CreateGlobalMapScreen());
  for (i32 mode : {0, 1, 2}) show(Menu::CreateBook(gPlayerList.Profile().achievements, mode));
  // The braced list builds all three dialogs before the first is exercised. The options dialog,
  // which gets a pointer to the selected profile, runs first, before the two that get the list
  // itself and could change it. None becomes the current screen, so each is owned and deleted
  // here.
  for (UIWnd* dialog : {static_cast<UIWnd*>(Menu::CreateOptionsDialog(&gPlayerList.Profile())),
                        static_cast<UIWnd*>(Menu::CreatePlayersDialog(&gPlayerList)),
                        static_cast<UIWnd*>(Menu::CreatePlayerNameDialog(&gPlayerList))}) {
    std::unique_ptr<UIWnd> owned(dialog);
    exercise(owned.get());
  }
  DeleteScreenRoot();
  gPlayerList = cPlayerList{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = startGraphics();
  // With ten files a first byte of 13 picks row 3, the player name dialog. An empty input has no
  // byte to read and leaves row 0 an empty file.
  const int picked = size > 0 ? data[0] % kFileCount : 0;
  const u8* body = size > 0 ? data + 1 : data;
  const size_t bodySize = size > 0 ? size - 1 : 0;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    // All samples are written first, so the file the previous input replaced is restored before
    // the picked one is overwritten.
    for (const cMenuFile& f : kFiles) write(f.path, f.sample);
    fuzzsupport::writeFile(kFiles[picked].path, body, bodySize);
    // Drops the ini texts kept from earlier reads, so the screens see the files just written; the
    // second call keeps this input's texts from outliving it.
    iniFreeAll();
    runScreens();
    iniFreeAll();
  });
  held.Restore();
  return 0;
}
