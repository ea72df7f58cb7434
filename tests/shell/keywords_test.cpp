/*
 * Checks the words that trigger debug actions when typed into the running game. Characters go
 * through the window as WM_CHAR messages; when the tail of the typed text completes a keyword, its
 * action runs and that last character is kept from the game. Counters and flags hooked into
 * sysSubsystems show which action ran. The matching buffer is also tested directly, and the
 * keyword that ends the process runs in a child.
 */
#include "engine/sys/keywords.h"

#include "engine/sys/crash.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace shelltest {
namespace {

int g_bounds = 0;
int g_editMode = 0;
int g_grDumps = 0;
int g_sndDumps = 0;

class KeywordsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    g_bounds = g_editMode = g_grDumps = g_sndDumps = 0;
    // The toggles flip a flag and the dumps count up, so an action that runs twice shows either
    // way.
    sysSubsystems().toggleWidgetBounds = [] { g_bounds ^= 1; };
    sysSubsystems().toggleWidgetEditMode = [] { g_editMode ^= 1; };
    sysSubsystems().grDBGOut = [] { ++g_grDumps; };
    sysSubsystems().sndDBGOut = [] { ++g_sndDumps; };
    openRunning();
    // Typed text outlives a test, so a leftover tail could complete a keyword here.
    sysClearTyped();
  }
  // Types the text; returns how many characters a keyword kept from the game.
  int type(const std::string& text) {
    size_t before = game.messages.size();
    for (char c : text) plat::sendMessage(sysShell().window, plat::WM_CHAR, static_cast<unsigned char>(c), 1);
    // Characters sent minus messages the game received: "hello vexoplar" has 14 characters, 13
    // arrive, and the result is 1.
    return static_cast<int>(text.size() - (game.messages.size() - before));
  }
};

TEST_F(KeywordsTest, EachKeywordInAStreamActsOnce) {
  EXPECT_EQ(type("hello vexoplar"), 1);
  EXPECT_EQ(g_grDumps, 1);
  EXPECT_EQ(type("xxMURKELFINyy"), 1);
  EXPECT_EQ(g_sndDumps, 1);
  EXPECT_EQ(type("zeptrl zeptral"), 1);  // the first try has a mistake
  EXPECT_EQ(g_bounds, 1);
  EXPECT_EQ(type("morvax"), 1);
  EXPECT_EQ(g_editMode, 1);
  // This keyword flips the bounds as well as the edit mode, so the bounds switched on above are
  // off again.
  EXPECT_EQ(g_bounds, 0);
  EXPECT_EQ(type("MorVax"), 1);  // twice: both back
  EXPECT_EQ(g_editMode, 0);
  EXPECT_EQ(g_bounds, 1);
  EXPECT_EQ(type("quarnivest"), 1);
  EXPECT_EQ(type("plinke-toda"), 0);  // interrupted
  EXPECT_EQ(sysShell().systemCursor, 1);
  EXPECT_EQ(type("plinketoda"), 1);
  EXPECT_EQ(sysShell().systemCursor, 0);
  EXPECT_EQ(type("plinketoda"), 1);
  EXPECT_EQ(sysShell().systemCursor, 1);
  EXPECT_EQ(g_grDumps, 1);
  EXPECT_EQ(g_sndDumps, 1);
}

TEST_F(KeywordsTest, IsTypedComparesTheTailIgnoringCase) {
  for (char c : std::string("abcLevelWin")) sysTypeChar(static_cast<unsigned char>(c));
  EXPECT_TRUE(sysIsTyped("levelwin"));
  EXPECT_TRUE(sysIsTyped("N"));
  EXPECT_FALSE(sysIsTyped("levelwi"));
  EXPECT_FALSE(sysIsTyped(""));
  EXPECT_FALSE(sysIsTyped(nullptr));
  // 32 characters can never match, as the buffer holds 31.
  EXPECT_FALSE(sysIsTyped(std::string(32, 'n').c_str()));
  // 0x141 loses its high part and becomes 0x41, 'A'.
  sysTypeChar(0x141);  // only the low byte is kept
  EXPECT_TRUE(sysIsTyped("A"));
  // The buffer keeps 31 characters.
  std::string word(31, 'q');
  for (char c : word) sysTypeChar(static_cast<unsigned char>(c));
  EXPECT_TRUE(sysIsTyped(word.c_str()));
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// Runs in a child process. The codes 100 and 101 tell a failed crashInit from a keyword that did
// not end the process.
int typeDumpKeyword(void* folder) {
  if (crashInit("dump", static_cast<const char*>(folder), "0.0") != 1) return 100;
  sysClearTyped();
  for (char c : std::string("xbrumfaled")) {
    sysTypeChar(static_cast<unsigned char>(c));
    // Typing merely records the character; the keyword check is a separate call, made here after
    // each one.
    sysRunTypedKeyword();
  }
  return 101;  // not reached: the keyword ends the process
}

TEST(DumpKeyword, WritesADumpAndEndsTheProgram) {
  testsupport::TempDir dir;
  int status = testsupport::runInChild(typeDumpKeyword, const_cast<char*>(dir.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kSysDumpKeywordExitCode);
  std::string dump = testsupport::readFile(dir.file("dump0.0.0.dmp"));
  EXPECT_NE(dump.find("registers\n"), std::string::npos) << dump.substr(0, 400);
}

}  // namespace
}  // namespace shelltest
