/*
 * Sends window messages to the shell's real window and checks what its procedure passes to the
 * game, answers or changes in the shell's state. send() runs the procedure before it returns, so a
 * test can look at game.messages and sysShell() straight after. Most tests begin with
 * openRunning(), because the game receives nothing until the shell is running. Tests that open
 * several windows close each one and start video again before the next.
 */
#include "engine/sys/wndproc.h"

#include "engine/sys/keywords.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace plat;

class WndProcTest : public ShellTest {
protected:
  intptr_t send(u32 message, uintptr_t w, intptr_t l) { return sendMessage(sysShell().window, message, w, l); }
};

// One row: the message sent to the window and the single game message it must produce.
struct Translation {
  u32 message;
  uintptr_t wParam;
  intptr_t lParam;
  GameMessage expected;
};

TEST_F(WndProcTest, WindowMessagesBecomeGameCodes) {
  // The negative x shows that the packed point reaches the game unchanged.
  const intptr_t at = packPoint(-3, 700);
  const intptr_t alt = packKeyData(true, false, false);
  // Every button press is code 256 and every release 257, with the button in wParam: 1 left, 2
  // right, 4 middle. A double click counts as a press. Releases arrive with wParam 0, so the
  // button has to come from the message itself.
  const Translation table[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, at, {256, 1, at}},   {WM_LBUTTONDBLCLK, MK_LBUTTON, at, {256, 1, at}},
      {WM_LBUTTONUP, 0, at, {257, 1, at}},              {WM_RBUTTONDOWN, MK_RBUTTON, at, {256, 2, at}},
      {WM_RBUTTONDBLCLK, MK_RBUTTON, at, {256, 2, at}}, {WM_RBUTTONUP, 0, at, {257, 2, at}},
      {WM_MBUTTONDOWN, MK_MBUTTON, at, {256, 4, at}},   {WM_MBUTTONDBLCLK, MK_MBUTTON, at, {256, 4, at}},
      {WM_MBUTTONUP, 0, at, {257, 4, at}},              {WM_MOUSEMOVE, MK_SHIFT, at, {512, MK_SHIFT, at}},
      {WM_MOUSEWHEEL, 0x00780000, at, {522, 0x00780000, at}},
      {WM_KEYDOWN, 0x25, 1, {256, 0x25, 1}},            {WM_SYSKEYDOWN, 'X', alt, {256, 'X', alt}},
      {WM_KEYUP, 0x25, 1, {257, 0x25, 1}},              {WM_SYSKEYUP, 'X', alt, {257, 'X', alt}},
      {WM_CHAR, 'a', 1, {258, 'a', 1}},                 {WM_CHAR, 0xE9, 1, {258, 0xE9, 1}},
      {WM_IME_CHAR, 0x4E2D, 1, {258, 0x4E2D, 1}},       {WM_ACTIVATEAPP, 1, 0, {28, 1, 0}},
  };
  openRunning();
  for (const Translation& t : table) {
    // Emptied for each row, so the size check also catches a message that is passed on twice.
    game.messages.clear();
    send(t.message, t.wParam, t.lParam);
    ASSERT_EQ(game.messages.size(), 1u) << "message 0x" << std::hex << t.message;
    EXPECT_EQ(game.messages[0], t.expected) << "message 0x" << std::hex << t.message;
  }
}

TEST_F(WndProcTest, NothingReachesTheGameBeforeItIsRunning) {
  ASSERT_EQ(sysOpenWindow(config()), 0);
  // The callbacks are in place but running is not set, so it is that flag which holds the messages
  // back.
  sysShell().game = TestGame::callbacks();
  send(WM_KEYDOWN, 'A', 1);
  send(WM_MOUSEMOVE, 0, packPoint(1, 2));
  EXPECT_TRUE(game.messages.empty());
}

TEST_F(WndProcTest, AltAloneGoesToTheGameAndStopsThere) {
  openRunning();
  // 18 is the Alt key. The game gets it like any key press, and the answer is 0.
  EXPECT_EQ(send(WM_SYSKEYDOWN, 18, packKeyData(true, false, false)), 0);
  ASSERT_EQ(game.messages.size(), 1u);
  EXPECT_EQ(game.messages[0].code, 256u);
  EXPECT_EQ(game.messages[0].wParam, 18u);
  EXPECT_TRUE(static_cast<u32>(game.messages[0].lParam) & kKeyAltDown);
}

TEST_F(WndProcTest, NoCharacterProbeAnswersOne) {
  openRunning();
  // 0xFFFF is a question to the window, not a typed character: it is answered with 1 and kept from
  // the game.
  EXPECT_EQ(send(WM_CHAR, 0xFFFF, 0), 1);
  EXPECT_TRUE(game.messages.empty());
}

TEST_F(WndProcTest, TypedKeywordKeepsOnlyItsLastCharacterFromTheGame) {
  openRunning();
  // Typed characters are remembered between messages, so leftovers must go before a keyword is
  // tried.
  sysClearTyped();
  // The keyword is found although an x precedes it. Of the 11 characters sent, 10 reach the game;
  // the a that completes the word is held back. The cast keeps a negative char from widening into
  // a huge wParam.
  for (char c : std::string("xplinketoda")) send(WM_CHAR, static_cast<unsigned char>(c), 1);
  std::string passed;
  for (const GameMessage& m : game.messages) passed += static_cast<char>(m.wParam);
  EXPECT_EQ(passed, "xplinketod");
  EXPECT_EQ(sysShell().systemCursor, 0);  // the keyword's action ran
  // IME characters are not tracked.
  for (char c : std::string("plinketoda")) send(WM_IME_CHAR, static_cast<unsigned char>(c), 1);
  EXPECT_EQ(sysShell().systemCursor, 0);
}

TEST_F(WndProcTest, FrameShowsTheHiddenCursorUntilThePointerIsBack) {
  openRunning();
  sysShowCursor(0);
  // A move over the frame shows the cursor, and frameCursor notes that this is only for the time
  // being. The hit test in the client area then hides it again and clears the note.
  send(WM_NCMOUSEMOVE, HTCAPTION, 0);
  EXPECT_TRUE(cursorIsShown());
  EXPECT_EQ(sysShell().frameCursor, 1);
  EXPECT_EQ(send(WM_NCHITTEST, 0, 0), HTCLIENT);
  EXPECT_FALSE(cursorIsShown());
  EXPECT_EQ(sysShell().frameCursor, 0);
  // A shown cursor stays as it is.
  sysShowCursor(1);
  send(WM_NCMOUSEMOVE, HTCAPTION, 0);
  send(WM_NCHITTEST, 0, 0);
  EXPECT_TRUE(cursorIsShown());
  ASSERT_GE(game.messages.size(), 2u);
  // The game hears of the cursor as code 0 with wParam 3 and the state in lParam: first hidden,
  // then shown.
  EXPECT_EQ(game.messages[0], (GameMessage{0, 3, 0}));
  EXPECT_EQ(game.messages[1], (GameMessage{0, 3, 1}));
}

// Global because the hook that fills it captures nothing; emptied for each row.
std::vector<int> g_paused;

struct ActivationCase {
  u32 message;
  uintptr_t wParam;
  i32 minimizeBefore;
  i32 activeAfter;
  i32 minimizeAfter;
  bool minimized;
};

TEST_F(WndProcTest, ActivationRule) {
  // wParam 1 and 2 activate, 0 and 3 do not. A minimize of 1 means armed: losing activation
  // minimises the window and turns it to -1, and the next activation turns it back to 1. With 0
  // the window is left alone.
  const ActivationCase table[] = {
      {WM_ACTIVATEAPP, 1, 0, 1, 0, false},
      {WM_ACTIVATEAPP, 2, -1, 1, 1, false},
      {WM_ACTIVATEAPP, 0, 0, 0, 0, false},
      {WM_ACTIVATEAPP, 3, 0, 0, 0, false},
      {WM_ACTIVATEAPP, 0, 1, 0, -1, true},
      {WM_SIZE, SIZE_MINIMIZED, 0, 0, 0, false},
      {WM_SIZE, SIZE_MAXHIDE, 0, 0, 0, false},
      {WM_SIZE, SIZE_RESTORED, -1, 1, 1, false},
      {WM_SIZE, SIZE_MAXIMIZED, 0, 1, 0, false},
  };
  sysSubsystems().sndPauseAll = [](int active) { g_paused.push_back(active); };
  for (const ActivationCase& c : table) {
    SCOPED_TRACE(::testing::Message() << "message 0x" << std::hex << c.message << " wParam " << c.wParam);
    name = uniqueName();
    SysConfig cfg = config();
    cfg.minimize = c.minimizeBefore;
    openRunning(cfg);
    // Starts from the opposite state, so the expected value cannot be a leftover.
    sysShell().active = c.activeAfter ? 0 : 1;
    g_paused.clear();
    send(c.message, c.wParam, 0);
    EXPECT_EQ(sysShell().active, c.activeAfter);
    EXPECT_EQ(sysShell().minimize, c.minimizeAfter);
    EXPECT_EQ(headlessWindow().minimized, c.minimized);
    ASSERT_FALSE(g_paused.empty());
    // Only the last call is compared, so a message may set the sound state more than once.
    EXPECT_EQ(g_paused.back(), c.activeAfter);
    sysCloseWindow();
    // The next row opens its window through the headless back end again, so video is started anew
    // after the close.
    ASSERT_TRUE(videoInit(VideoBackend::Headless));
  }
}

TEST_F(WndProcTest, RestoringAWindowMinimisedByTheRuleArmsItAgain) {
  SysConfig cfg = config();
  cfg.minimize = 1;
  openRunning(cfg);
  send(WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(sysShell().minimize, -1);
  // No message is sent by hand here: showing the window has to bring the size message that
  // activates the shell and turns -1 back to 1.
  windowShow(sysShell().window, ShowCommand::Restored);
  EXPECT_EQ(sysShell().active, 1);
  EXPECT_EQ(sysShell().minimize, 1);
}

TEST_F(WndProcTest, DestroyKeepsThePlaceOfAWindowedRunAndPostsQuit) {
  for (i32 fullScreen : {0, 1}) {
    name = uniqueName();
    SysConfig cfg = config(30, 40);
    cfg.fullScreen = fullScreen;
    openRunning(cfg);
    // Values unlike the window's real place of 30, 40 reveal whether destruction writes it back. A
    // windowed run does; a full-screen run keeps 5 and 6, the place stored before.
    sysShell().x = 5;
    sysShell().y = 6;
    windowDestroy(sysShell().window);
    EXPECT_EQ(sysShell().x, fullScreen ? 5 : 30);
    EXPECT_EQ(sysShell().y, fullScreen ? 6 : 40);
    Message m;
    // Also takes the quit message off the queue.
    ASSERT_TRUE(peekMessage(&m, true));
    EXPECT_EQ(m.message, static_cast<u32>(WM_QUIT));
    sysCloseWindow();
    ASSERT_TRUE(videoInit(VideoBackend::Headless));
  }
}

TEST_F(WndProcTest, ShowCursorChangesOnlyOnADifferentState) {
  openRunning();
  sysShowCursor(1);
  EXPECT_TRUE(cursorIsShown());
  sysShowCursor(0);
  EXPECT_FALSE(cursorIsShown());
  cursorShow(true);  // changed behind the flag's back: the same request does nothing
  sysShowCursor(0);
  EXPECT_TRUE(cursorIsShown());
}

}  // namespace
}  // namespace shelltest
