#pragma once
// The menu tests' world: the test folder as the current one with small menu files written by
// each test, a user folder of its own for the player list, a host window that keeps one dialog
// open as the menus do and notes the reports reaching it, and the recorded volume outputs.
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "game/core/players/player_list.h"
#include "game/core/players/profile.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/dialog_host.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {

// Hosts a dialog and notes each command: "report N name" for the dialog's closing report,
// "command name" for the others.
class Host : public Probe {
public:
  using Probe::Probe;
  int OnCommand(UIWnd* sender) override {
    const i32 number = host.TakeReport();
    note(std::string(number >= 0 ? "report " + std::to_string(number) : "command") + " " + sender->GetSectionName());
    return 0;
  }
  int Update(int dt) override { return host.Update(dt); }
  Menu::cDialogHost host;
};

// A button section: a plain sprite window that takes the input.
inline std::string button(const char* name, int x, int y) {
  return std::string("[") + name + "]\ntype=sprite\nstage=1\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) +
         "\nxs=60\nys=20\n";
}

class MenuTest : public WidgetSoftTest {
protected:
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    sysUseUserFolder(dir.file("user").c_str());
    gPlayerList = cPlayerList{};
    savedOutputs = GetProfileOutputs();
    volumes().clear();
    switches() = 0;
    SetProfileOutputs(cProfileOutputs{[](float v, i32 c) { volumes().push_back({c, v}); }, [] { ++switches(); }});
    text("data/menu/dialog.ini", "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("DialogYes", 10, 10) +
                                     button("DialogNo", 100, 10) + button("WarningOk", 50, 10) +
                                     "[Exit]\ntype=sprite\nstage=1\nxs=5\nys=5\n"
                                     "[DeletePlayer]\ntype=sprite\nstage=1\nxs=5\nys=5\n"
                                     "[YouCantCreate]\ntype=sprite\nstage=1\nxs=5\nys=5\n"
                                     "[YouCantDelete]\ntype=sprite\nstage=1\nxs=5\nys=5\n");
    iniFreeAll();
  }
  void TearDown() override {
    SetProfileOutputs(savedOutputs);
    gPlayerList = cPlayerList{};
    DeleteRetiredWindows();
    iniFreeAll();
    WidgetSoftTest::TearDown();
  }
  struct Volume {
    i32 category;
    float value;
  };
  static std::vector<Volume>& volumes() {
    static std::vector<Volume> v;
    return v;
  }
  static int& switches() {
    static int n = 0;
    return n;
  }
  // Players added in order, the first one current.
  void players(std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names) gPlayerList.Add(n);
    if (gPlayerList.Count() > 0) gPlayerList.Select(0);
  }
  void updates(UIWnd* w, int n) {
    for (int i = 0; i < n; ++i) w->Update(25);
  }
  static UIWnd* child(UIWnd* w, const char* name) { return FindChildByName(w, name); }
  // A click on a child: its report to its parent.
  static void click(UIWnd* w, const char* name) {
    UIWnd* c = child(w, name);
    ASSERT_NE(c, nullptr) << name;
    w->OnCommand(c);
  }

  cProfileOutputs savedOutputs;
  Host host{&journal, "host"};
};

}  // namespace uitest
