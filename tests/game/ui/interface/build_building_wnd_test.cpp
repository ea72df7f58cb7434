// The build menu: a window per building kind, paging three rows at a time, the price and the
// looks of offers that cannot be bought, the recommendation marker, the buy and close buttons
// and the glow over a hovered buy button.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/economy/building_option.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/operation_params.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/ui/interface/build_building_wnd.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Interface::UIBuildBuildingWnd;

// Chosen so that no colour channel overflows when it is added to the button's 0x204020. The sum is
// 0x20A0C0, so a plain integer addition gives the same result as blending channel by channel.
constexpr u32 kGlow = 0x0060A0;

// The menu's parent: it notes what the menu looked like when a command reached it.
class Host : public UIWnd {
public:
  // Takes a copy of the menu's state during the call itself. Looking at the menu after the press
  // would not tell whether it was hidden and emptied before or after the command arrived. The menu
  // is expected as child 0, which Load ensures by adding it first.
  int OnCommand(UIWnd* sender) override {
    commands.push_back(sender->GetSectionName());
    if (auto* menu = dynamic_cast<UIBuildBuildingWnd*>(Child(0))) {
      chosen = menu->chosenBuilding.Text();
      menuHidden = menu->IsHidden();
      offersLeft = menu->buildingOptions.Count();
    }
    return 0;
  }
  std::vector<std::string> commands;
  std::string chosen;
  bool menuHidden = false;
  // Starts at -1 so that "no command has come yet" differs from "the list was empty when it came".
  int offersLeft = -1;
};

class BuildMenu : public InterfaceTest {
protected:
  // The resource table and the translations are prepared before the menu is loaded, because the
  // rows get their resource names at that time: the tests find "Wood" and "Water" there before any
  // offer is set.
  void SetUp() override {
    InterfaceTest::SetUp();
    cResourceBuildingTable::Fill();
    write("data/translation.ini", "#BONUS_NAME_Wood=Wood\n#BONUS_NAME_Water=Water\n");
    WriteMenu(true);
    Load();
  }
  void TearDown() override {
    host.reset();
    cResourceBuildingTable::Destroy();
    InterfaceTest::TearDown();
  }
  // Writes the whole layout. The numbers the tests rely on are the row height of 100, the box at y
  // 80 with a step of 10, and the 60 x 30 glow over a 40 x 20 buy button.
  void WriteMenu(bool withClose) {
    std::string file = "[Main]\nx=100\ny=50\nxs=400\nys=400\n";
    file += SpriteSection("Marker") + "[ArrowUp]\ntype=sprite\nstage=1\nx=300\ny=60\nignore=" + solid("up.tga", 10, 10, 0x404040) +
            "\n" + "[ArrowDown]\ntype=sprite\nstage=1\nx=300\ny=420\nignore=" + solid("down.tga", 10, 10, 0x404040) + "\n";
    file += "[VerticalBox]\ntype=box\norient=1\nlayout=1\nx=110\ny=80\nstep=10\n";
    file += "[BuildingWnd]\ntype=wndMouse\nstage=1\nxs=300\nys=100\n";
    // Each kind gets a picture section named after it plus "Img", since the tests look the picture
    // up inside a row by that name.
    for (const char* kind : kBuildingKinds) file += SpriteSection(std::string(kind) + "Img", 5, 5, 40, 40);
    file += SpriteSection("DisabledPad", 5, 5) + TextSection("ResourceStr1", 50, 30) + TextSection("ResourceStr2", 80, 30);
    file += "[BuyButton]\ntype=sprite\nstage=1\nx=200\ny=60\nxs=40\nys=20\nnormal=" + solid("buy.tga", 40, 20, 0x204020) +
            "\nactive=" + solid("buy.tga", 40, 20, 0x204020) + "\nadd=" + solid("glow.tga", 60, 30, kGlow) + "\n";
    file += TextSection("Price") + "[CostBox]\ntype=box\norient=0\nlayout=1\nx=50\ny=60\nstep=2\n";
    // One text section per resource, beginning with water. Together with "Price" they make the
    // twelve children the loading test counts in the cost box.
    for (i32 r = ResourceWater; r < kResourceCount; ++r) file += TextSection(GetResourceName(r));
    file += TextSection("Disabled1", 50, 60) + TextSection("Disabled2", 50, 60);
    if (withClose) file += "[Close]\ntype=sprite\nstage=1\nx=470\ny=55\nignore=" + solid("close.tga", 10, 10, 0x800000) + "\n";
    file += "[Frame]\ntype=sprite\nstage=0\nx=100\ny=50\n";
    write("data/interface/buildBuilding.ini", file);
  }
  // Builds a fresh host and menu, replacing the earlier pair if there is one. `menu` is a plain
  // pointer to the host's child, so pointers to rows taken before a second Load must not be used
  // after it.
  void Load() {
    host = std::make_unique<Host>();
    auto* made = new UIBuildBuildingWnd;
    made->LoadFromIni("data/interface/buildBuilding.ini", "Main");
    made->SetHidden(true);
    host->AddChild(made);
    menu = made;
  }
  // The defaults describe an offer that can be bought. Only the wood cost is set; a test that
  // needs other costs writes them into the returned option.
  static cBuildingOption Offer(const char* kind, bool enabled = true, bool over = false, bool affordable = true,
                               i32 wood = 3) {
    cBuildingOption o;
    o.id.Append(kind);
    o.enabled = enabled ? 1 : 0;
    o.limitReached = over ? 1 : 0;
    o.affordable = affordable ? 1 : 0;
    o.params.costs.At(OperationBuild, ResourceWood) = wood;
    return o;
  }
  // Opening takes two calls: SetOffers hands over the list and the place, and RefreshAffordability
  // then brings the rows up. The tests that need only the first step call SetOffers themselves.
  void Open(std::vector<cBuildingOption> offers, i32 place = 7) {
    cBuildingOptionList list;
    for (const cBuildingOption& o : offers) list.Add(o);
    menu->SetOffers(list, place);
    menu->RefreshAffordability();
  }
  UIWnd* Row(const char* kind) { return Child(menu, kind); }
  // Walks the kinds in their table order, so the result follows that order and not the order of
  // the offers. Kinds that have no window, such as the barn, are passed over.
  std::vector<std::string> ShownRows() {
    std::vector<std::string> shown;
    for (const char* kind : kBuildingKinds)
      if (Row(kind) != nullptr && !Row(kind)->IsHidden()) shown.push_back(kind);
    return shown;
  }
  // Sends the command straight to the menu, as if the child had been clicked, without going
  // through mouse positions.
  void Press(UIWnd* sender) { menu->OnCommand(sender); }
  std::unique_ptr<Host> host;
  UIBuildBuildingWnd* menu = nullptr;
};

// The list of children fixes their order as well as their presence: the kinds' windows are
// inserted where "[BuildingWnd]" stands in the file, between the box and the close button.
TEST_F(BuildMenu, OneHiddenWindowPerKindButTheBarnHospitalAndSchool) {
  EXPECT_STREQ(menu->GetSectionName(), "BuildBuilding");
  std::vector<std::string> order;
  for (int i = 0; i < menu->ChildCount(); ++i) order.push_back(menu->Child(i)->GetSectionName());
  EXPECT_EQ(order, (std::vector<std::string>{"Marker", "ArrowUp", "ArrowDown", "VerticalBox", "sawMill", "waterTower",
                                             "quarry", "beeGarden", "cottonFarm", "grainFarm", "cowFarm", "factory",
                                             "weavery", "goatFarm", "sheepFarm", "Close", "Frame"}));
  for (const char* kind : {"sawMill", "factory"}) EXPECT_TRUE(Row(kind)->IsHidden()) << kind;
  EXPECT_EQ(Text(Child(Row("sawMill"), "ResourceStr2")), "Wood");
  EXPECT_EQ(Text(Child(Row("waterTower"), "ResourceStr2")), "Water");
  EXPECT_TRUE(Child(Row("factory"), "ResourceStr1")->IsHidden()) << "a kind that produces nothing";
  EXPECT_TRUE(Child(Row("factory"), "ResourceStr2")->IsHidden());
  EXPECT_TRUE(Child(Row("quarry"), "DisabledPad")->IsHidden());
  EXPECT_EQ(Child(Row("quarry"), "CostBox")->ChildCount(), 12) << "the price and eleven costs";
  EXPECT_NE(menu->glowSprite, nullptr);
  EXPECT_EQ(menu->buildingPlaceId, -1);
}

// With five offers and three visible rows the first row can be offer 0, 1 or 2. Each press moves
// the view by one row, and a press at the end changes nothing.
TEST_F(BuildMenu, FiveOffersPageThreeRowsAtATime) {
  Open({Offer("sawMill"), Offer("waterTower"), Offer("quarry"), Offer("beeGarden"), Offer("weavery")});
  EXPECT_FALSE(menu->IsHidden());
  EXPECT_EQ(menu->buildingPlaceId, 7);
  UIWnd* up = Child(menu, "ArrowUp");
  UIWnd* down = Child(menu, "ArrowDown");
  struct Page {
    UIWnd* press;
    std::vector<std::string> rows;
    bool upShown, downShown;
  };
  // The first entry presses nothing and checks the menu as it opens. Each later one continues from
  // the page before it, so the entries can't be reordered.
  const Page pages[] = {{nullptr, {"sawMill", "waterTower", "quarry"}, false, true},
                        {down, {"waterTower", "quarry", "beeGarden"}, true, true},
                        {down, {"quarry", "beeGarden", "weavery"}, true, false},
                        {down, {"quarry", "beeGarden", "weavery"}, true, false},
                        {up, {"waterTower", "quarry", "beeGarden"}, true, true}};
  for (const Page& p : pages) {
    if (p.press) Press(p.press);
    EXPECT_EQ(ShownRows(), p.rows);
    EXPECT_EQ(!up->IsHidden(), p.upShown);
    // A hidden arrow must also be in the ignoring state, not merely invisible.
    EXPECT_EQ(up->state, p.upShown ? kUINormal : kUIIgnore);
    EXPECT_EQ(!down->IsHidden(), p.downShown);
    EXPECT_EQ(down->state, p.downShown ? kUINormal : kUIIgnore);
  }
  EXPECT_EQ(Row("waterTower")->y, 80) << "the box stacks the shown rows";
  // The first row stands at the box's y of 80, and the next follows after the row height of 100
  // and the step of 10, at 190.
  EXPECT_EQ(Row("quarry")->y, 190);
  EXPECT_EQ(Row("sawMill")->state, kUIIgnore);
}

TEST_F(BuildMenu, TheLooksOfEveryOfferState) {
  // Covers the eight combinations of the three flags. A disabled kind shows the first notice even
  // if its limit is reached too; the limit hides the price whether or not the offer is affordable;
  // an offer that is merely too dear keeps its price visible.
  struct Case {
    bool enabled, over, affordable;
    bool buyable, priced, disabled1, disabled2;
  };
  const Case cases[] = {
      {true, false, true, true, true, false, false},    {true, false, false, false, true, false, false},
      {true, true, true, false, false, false, true},    {true, true, false, false, false, false, true},
      {false, false, true, false, false, true, false},  {false, false, false, false, false, true, false},
      {false, true, true, false, false, true, false},   {false, true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " over " << c.over << " affordable " << c.affordable);
    Open({Offer("quarry", c.enabled, c.over, c.affordable)});
    UIWnd* row = Row("quarry");
    UIWnd* picture = Child(row, "quarryImg");
    EXPECT_EQ(Child(row, "BuyButton")->state, c.buyable ? kUINormal : kUIIgnore);
    EXPECT_EQ(Child(row, "DisabledPad")->IsHidden(), c.buyable);
    EXPECT_EQ(picture->state, c.buyable ? kUINormal : kUIIgnore);
    // An offer that can't be bought has its picture darkened to 0x96 in each colour channel with
    // the alpha left full.
    EXPECT_EQ(picture->color, c.buyable ? 0xFFFFFFFFu : 0xFF969696u);
    EXPECT_EQ(!Child(row, "Price")->IsHidden(), c.priced);
    EXPECT_EQ(!Child(row, "Wood")->IsHidden(), c.priced);
    EXPECT_EQ(!Child(row, "Disabled1")->IsHidden(), c.disabled1);
    EXPECT_EQ(!Child(row, "Disabled2")->IsHidden(), c.disabled2);
    menu->Close();
  }
}

// Only a cost of exactly zero hides its line. The amount is written for positive costs alone, so
// the negative honey cost appears with an empty text.
TEST_F(BuildMenu, CostsOfZeroAreHiddenAndTheOthersShowTheirAmount) {
  cBuildingOption o = Offer("waterTower", true, false, true, 2);
  o.params.costs.At(OperationBuild, ResourceStone) = 1;
  o.params.costs.At(OperationBuild, ResourceHoney) = -1;
  Open({o});
  UIWnd* row = Row("waterTower");
  EXPECT_EQ(Text(Child(row, "Wood")), "2");
  EXPECT_EQ(Text(Child(row, "Stone")), "1");
  EXPECT_FALSE(Child(row, "Honey")->IsHidden()) << "a negative cost shows, its text untouched";
  EXPECT_EQ(Text(Child(row, "Honey")), "");
  EXPECT_TRUE(Child(row, "Water")->IsHidden());
  EXPECT_EQ(Child(row, "Wood")->y, Child(row, "CostBox")->y) << "arranged by the cost box";
}

// A preferred offer is marked if it can be bought; failing that, the first offer that can be
// bought is marked. In the second case the preferred weavery and the sawmill are too dear, so the
// mark goes to the bee garden. In the fourth the barn comes first but has no window, so the
// sawmill gets it.
TEST_F(BuildMenu, TheMarkerPointsAtTheRecommendedOfferOnThePage) {
  struct Case {
    std::vector<cBuildingOption> offers;
    const char* marked;  // null: hidden
  };
  cBuildingOption preferred = Offer("quarry");
  preferred.isPreferable = 1;
  cBuildingOption dearPreferred = Offer("weavery", true, false, false);
  dearPreferred.isPreferable = 1;
  Case cases[] = {
      {{Offer("sawMill"), preferred}, "quarry"},
      {{dearPreferred, Offer("sawMill", true, false, false), Offer("beeGarden")}, "beeGarden"},
      {{Offer("sawMill", false), Offer("quarry", true, true)}, nullptr},
      {{Offer("barn"), Offer("sawMill")}, "sawMill"},
      {{Offer("sawMill", true, false, false), Offer("quarry", true, false, false), Offer("weavery", false),
        Offer("beeGarden")},
       nullptr},  // recommended, but its row is on the next page
  };
  for (const Case& c : cases) {
    Open(c.offers);
    UIWnd* marker = Child(menu, "Marker");
    EXPECT_EQ(marker->IsHidden(), c.marked == nullptr) << (c.marked ? c.marked : "none");
    if (c.marked) {
      // The marker takes over the coordinates of the kind's picture, not those of the row around
      // it.
      const UIWnd* picture = Child(Row(c.marked), (std::string(c.marked) + "Img").c_str());
      EXPECT_EQ(marker->x, picture->x);
      EXPECT_EQ(marker->y, picture->y);
    }
    menu->Close();
  }
}

// The parent learns what was bought by reading the menu while it handles the command. The chosen
// kind and the place id must therefore survive the closing, although the offers are already gone.
TEST_F(BuildMenu, BuyingLeavesTheKindAndAnEmptyHiddenMenuBeforeTheCommandBubbles) {
  Open({Offer("sawMill"), Offer("quarry")});
  Press(Child(Row("quarry"), "BuyButton"));
  EXPECT_EQ(host->commands, (std::vector<std::string>{"BuyButton"}));
  EXPECT_EQ(host->chosen, "quarry");
  EXPECT_TRUE(host->menuHidden);
  EXPECT_EQ(host->offersLeft, 0);
  EXPECT_TRUE(Row("quarry")->IsHidden());
  EXPECT_TRUE(Row("sawMill")->IsHidden());
  // The rows remain children of the menu, as the lookups just above show. The box only arranges
  // them, so emptying it must not destroy them, and the next Open uses them again.
  EXPECT_EQ(Child(menu, "VerticalBox")->ChildCount(), 0) << "forgotten, not deleted";
  EXPECT_EQ(menu->buildingPlaceId, 7);
  Open({Offer("sawMill")});
  Press(Child(menu, "Close"));
  EXPECT_EQ(host->commands.back(), "Close");
  EXPECT_TRUE(host->menuHidden);
}

TEST_F(BuildMenu, NewOffersReplaceTheOldOnes) {
  cBuildingOptionList list;
  list.Add(Offer("sawMill"));
  menu->SetOffers(list, 3);
  // The second call has to replace the list: adding to it would give a count of 2 and two offers
  // for one kind.
  menu->SetOffers(list, 4);  // filled again without being opened, as in a playback
  EXPECT_EQ(menu->buildingOptions.Count(), 1);
  EXPECT_EQ(menu->buildingPlaceId, 4);
  menu->RefreshAffordability();
  // Refreshing again must not put the same row into the box a second time.
  menu->RefreshAffordability();
  EXPECT_EQ(Child(menu, "VerticalBox")->ChildCount(), 1);
}

TEST_F(BuildMenu, WithoutACloseButtonTheMenuStillOpensAndBuys) {
  // Writing the file also drops the parsed copy, so the Load below reads the layout without the
  // close button and replaces the menu made in SetUp.
  WriteMenu(false);
  Load();
  EXPECT_EQ(Child(menu, "Close"), nullptr);
  Open({Offer("sawMill")});
  Press(Child(Row("sawMill"), "BuyButton"));
  EXPECT_EQ(host->chosen, "sawMill");
  EXPECT_TRUE(menu->IsHidden());
}

TEST_F(BuildMenu, AHoveredBuyButtonGlows) {
  Open({Offer("sawMill")});
  UIWnd* buy = Child(Row("sawMill"), "BuyButton");
  // The centre of the 40 x 20 button, found by adding half its size to its corner.
  const int cx = buy->x + 20, cy = buy->y + 10;
  grBeginFrame();
  menu->Draw();
  EXPECT_EQ(at(cx, cy), 0x204020u);
  menu->OnMouseMove(0, uiPoint(cx, cy));
  EXPECT_EQ(buy->state, kUIActive);
  grBeginFrame();
  menu->Draw();
  EXPECT_EQ(at(cx, cy), 0x204020u + kGlow) << "added over the button";
  // The glow reaches 30 pixels to each side of the centre and the button only 20, so 25 to the
  // left is glow on the empty background.
  EXPECT_EQ(at(cx - 25, cy), kGlow) << "centred on it, wider than it";
  menu->Close();
  grBeginFrame();
  // A new frame is begun first, so the black pixel checked below shows that the closed menu drew
  // nothing, not what the frame before had left.
  EXPECT_EQ(menu->Draw(), 0);
  EXPECT_EQ(at(cx, cy), 0u);
}

}  // namespace
}  // namespace interfacetest
