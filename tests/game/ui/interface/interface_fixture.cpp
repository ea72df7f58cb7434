/*
 * Prepares the ground shared by the interface tests and gives them helpers that build layout
 * sections, read window texts and find children. SetUp swaps the global resource store for the
 * fixture's own and remembers the task list; TearDown puts both back, so changes to them don't
 * reach the next test.
 */
#include "tests/game/ui/interface/interface_fixture.h"

#include "engine/sys/ini.h"
#include "game/core/util/app_text.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/name_hash.h"

namespace interfacetest {

const char* const kCompletedColourSection = "[TaskCompletedColor]\nr=40\ng=120\nb=40\na=255\n";

void InterfaceTest::SetUp() {
  WidgetSoftTest::SetUp();
  enterTestFolder();
  blockFont();
  CreateResourceNameTable();
  savedStore_ = gResourceStore;
  gResourceStore = &store;
  savedList_ = Task::gLevelTaskList;
  write("data/interface/taskInterface.ini", kCompletedColourSection);
  write("data/translation.ini", "#THINGS=Things\n#THING=Thing\n#THING_CASE=the thing\n#BUILDING_quarry=Quarry\n");
}

// Undoes SetUp in reverse: the saved globals return before the name table and the base fixture are
// taken down.
void InterfaceTest::TearDown() {
  Task::gLevelTaskList = savedList_;
  gResourceStore = savedStore_;
  DestroyResourceNameTable();
  WidgetSoftTest::TearDown();
}

std::string InterfaceTest::TextSection(const std::string& section, int x, int y) {
  return "[" + section + "]\ntype=colorText\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) +
         "\nxs=100\nys=20\nfont=block.tga\n";
}

std::string InterfaceTest::SpriteSection(const std::string& section, int x, int y, int w, int h) {
  const std::string picture = solid(section + ".tga", w, h, 0x808080);
  return "[" + section + "]\ntype=sprite\nstage=0\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) +
         "\nignore=" + picture + "\n";
}

void InterfaceTest::write(const std::string& relative, const std::string& text) const {
  dir.write(relative, text);
  // Without this a file already parsed under the same name could still be served with its old
  // text.
  iniFreeAll();
}

u32 InterfaceTest::Key(const char* name) { return HashString(name); }

std::string InterfaceTest::Text(const UIWnd* window) {
  std::string out;
  if (window == nullptr) return "(none)";
  for (const wchar16* c = window->text; *c != 0; ++c) out += char(*c);
  return out;
}

UIWnd* InterfaceTest::Child(UIWnd* window, const char* name) { return FindChildByName(window, name); }

}  // namespace interfacetest
