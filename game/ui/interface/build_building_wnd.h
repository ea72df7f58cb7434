#pragma once
// The build menu: one prepared window per building kind, of which it shows the kinds a
// building place offers, three rows at a time, each with its price, greyed out when the stock
// cannot pay, marked when the level disables the kind or its limit is reached. "Marker" points
// at the recommended kind; a buy button remembers its kind and closes the menu.
#include "engine/sys/types.h"
#include "game/core/economy/building_option.h"
#include "game/core/util/fixed_string.h"
#include "game/ui/widgets/wnd_mouse_test.h"

struct CSprite;

namespace Interface {

class UIBuildBuildingWnd : public Core::UIWndWithMouseTest {
public:
  static constexpr i32 kRowsShown = 3;
  static constexpr u32 kBuyableColour = 0xFFFFFFFF;
  static constexpr u32 kGreyColour = 0xFF969696;

  UIBuildBuildingWnd() = default;
  ~UIBuildBuildingWnd() override;

  // The window, the marker and arrows, one window per building kind (but the barn, hospital and
  // school), the close button and the frame; the glow of the buy buttons; the name
  // "BuildBuilding".
  void LoadFromIni(const char* file, const char* section) override;
  int OnCommand(UIWnd* sender) override;
  // The children, then the glow over a hovered or pressed buy button.
  int Draw() override;

  // The place's sorted offers in place of any held before.
  void SetOffers(const cBuildingOptionList& sorted, i32 placeId);
  // Lays out each offered kind's window and shows the menu at page 0.
  void RefreshAffordability();
  // Shows the rows first..first + 2, the arrows and the marker.
  void ShowPage(i32 first);
  // Hides the menu and forgets the offers.
  void Close();
  // The window of an offer (by its kind word), or null.
  UIWnd* OptionWindow(const cBuildingOption& option);

  i32 buildingPlaceId = -1;
  cBuildingOptionList buildingOptions;
  i32 firstRow = 0;
  cFixedString<100> chosenBuilding;
  CSprite* glowSprite = nullptr;

private:
  void CreateBuildingWindows(const char* file);
  void CreateBuildingWindow(const char* file, const char* kind);
  void LayOut(UIWnd& window, const cBuildingOption& option);
  static void SetBuyable(UIWnd& window, bool buyable);
  // The recommended offer: the first buyable preferable one, else the first buyable one; offers
  // without a window are passed over; -1 for none.
  i32 RecommendedOption();
  // On the recommended offer's picture while its row is on the page; hidden otherwise.
  void PlaceMarker();
  void DrawGlow(UIWnd& button) const;
};

// Whether the offer can be bought now: affordable, enabled and under its limit.
bool IsBuyable(const cBuildingOption& option);

}  // namespace Interface
