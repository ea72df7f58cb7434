/*
 * Prepares a hidden window for each building kind once, then reuses these windows for whatever a
 * place offers. SetOffers copies the list, RefreshAffordability fills in each offered window and
 * opens the menu, and ShowPage chooses the visible rows and places the marker. An offer and its
 * window are tied only by name: the window's section name is the kind, which the offer holds as
 * its id. A row number is an index into the offer list, so the list's order is the order of the
 * rows. Buying stores the kind's name and closes the menu, which drops the offers but keeps the
 * windows.
 */
#include "game/ui/interface/build_building_wnd.h"

#include <string>

#include "engine/gr/blit.h"
#include "engine/gr/grprim.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/ini.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/operation_params.h"
#include "game/ui/widgets/layout_container.h"

namespace Interface {

namespace {

constexpr const char* kMarker = "Marker";
constexpr const char* kArrowUp = "ArrowUp";
constexpr const char* kArrowDown = "ArrowDown";
constexpr const char* kBox = "VerticalBox";
constexpr const char* kBuyButton = "BuyButton";
constexpr const char* kClose = "Close";
constexpr const char* kPrice = "Price";
constexpr const char* kCostBox = "CostBox";
constexpr const char* kDisabledPad = "DisabledPad";
constexpr const char* kDisabled1 = "Disabled1";
constexpr const char* kDisabled2 = "Disabled2";
constexpr const char* kResourceStr1 = "ResourceStr1";
constexpr const char* kResourceStr2 = "ResourceStr2";
constexpr u32 kGlowMode = grMode(31, 1, 2, 2);

// These kinds get no window, so an offer of one finds null in OptionWindow and is passed over
// wherever rows are handled. It still counts as a row when paging.
bool HasNoWindow(const char* kind) {
  return CompareNoCase(kind, "barn") == 0 || CompareNoCase(kind, "hospital") == 0 ||
         CompareNoCase(kind, "school") == 0;
}

std::string PictureName(const char* kind) { return std::string(kind) + "Img"; }

void SetShown(UIWnd* window, bool shown) {
  if (window != nullptr) window->SetHidden(!shown);
}

bool IsEnabled(const cBuildingOption& o) { return o.enabled != 0; }
bool IsOverLimit(const cBuildingOption& o) { return o.limitReached != 0; }

i32 BuildCost(const cBuildingOption& o, i32 r) { return o.params.costs.At(OperationBuild, r); }

}  // namespace

bool IsBuyable(const cBuildingOption& o) { return o.affordable != 0 && IsEnabled(o) && !IsOverLimit(o); }

UIBuildBuildingWnd::~UIBuildBuildingWnd() {
  grReleaseSprite(glowSprite);
  glowSprite = nullptr;
}

void UIBuildBuildingWnd::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (const char* child : {kMarker, kArrowUp, kArrowDown}) CreateLayoutChild(this, file, child, false);
  // The cost lines are found by resource name, so without the name table no kind windows are made.
  // RefreshAffordability tests the same condition and then leaves the menu as it is.
  if (HasResourceNameTable()) CreateBuildingWindows(file);
  for (const char* child : {kClose, "Frame"}) CreateLayoutChild(this, file, child, false);
  // Releases the sprite of an earlier load before the pointer is overwritten. An empty setting
  // leaves it null, and Draw then skips the glow.
  grReleaseSprite(glowSprite);
  const std::string glow = iniGetString(file, kBuyButton, "add", "");
  glowSprite = glow.empty() ? nullptr : grLoadSprite(glow.c_str(), nullptr, 0);
  SetSectionName("BuildBuilding");
}

void UIBuildBuildingWnd::CreateBuildingWindows(const char* file) {
  CreateLayoutChild(this, file, kBox, false);
  for (const char* kind : kBuildingKinds) {
    if (!HasNoWindow(kind)) CreateBuildingWindow(file, kind);
  }
}

void UIBuildBuildingWnd::CreateBuildingWindow(const char* file, const char* kind) {
  UIWnd* window = CreateLayoutChild(this, file, "BuildingWnd", false);
  if (window == nullptr) return;
  // The windows all come from one layout section, so each is renamed to its kind. OptionWindow,
  // the picture lookup and the buy command depend on this name.
  window->SetSectionName(kind);
  window->SetHidden(true);
  const std::string picture = PictureName(kind);
  const std::string description = std::string(kind) + "Desc1";
  CreateLayoutChild(window, file, picture.c_str(), true);
  SetShown(CreateLayoutChild(window, file, kDisabledPad, true), false);
  CreateLayoutChild(window, file, description.c_str(), true);
  UIWnd* first = CreateLayoutChild(window, file, kResourceStr1, true);
  UIWnd* second = CreateLayoutChild(window, file, kResourceStr2, true);
  if (first != nullptr && second != nullptr) {
    const i32 produced = cResourceBuildingTable::ProducedResource(kind);
    // A kind that produces nothing in the resource range has both of its resource lines hidden,
    // the label as well as the name.
    if (produced >= 0 && produced < kResourceCount) {
      second->SetTextW(GetBonusDisplayName(produced));
    } else {
      first->SetHidden(true);
      second->SetHidden(true);
    }
  }
  CreateLayoutChild(window, file, kBuyButton, true);
  UIWnd* price = CreateLayoutChild(window, file, kPrice, false);
  UIWnd* costs[kResourceCount] = {};
  for (i32 r = ResourceWater; r < kResourceCount; ++r) {
    costs[r] = CreateLayoutChild(window, file, GetResourceName(r), false);
    // Stays hidden until LayOut knows the offer's amounts.
    SetShown(costs[r], false);
  }
  if (UIWnd* box = CreateLayoutChild(window, file, kCostBox, true)) {
    // The price goes into the box first and the costs follow in resource order, which sets their
    // order in the box.
    if (price != nullptr) box->AddChild(price);
    for (i32 r = ResourceWater; r < kResourceCount; ++r) {
      if (costs[r] != nullptr) box->AddChild(costs[r]);
    }
  }
  CreateLayoutChild(window, file, kDisabled1, true);
  CreateLayoutChild(window, file, kDisabled2, true);
}

UIWnd* UIBuildBuildingWnd::OptionWindow(const cBuildingOption& option) {
  // An offer with an empty id has no kind to look for, so no search is made with an empty name.
  if (option.id.Length() == 0) return nullptr;
  return FindChildByName(this, option.id.Text());
}

// Only stores the offers; the windows keep their old contents until RefreshAffordability runs.
void UIBuildBuildingWnd::SetOffers(const cBuildingOptionList& sorted, i32 placeId) {
  buildingOptions.Clear();
  for (i32 i = 0; i < sorted.Count(); ++i) buildingOptions.Add(sorted.At(i));
  buildingPlaceId = placeId;
}

// Keeps the button, the grey pad and the picture in step, so a kind that can't be bought also
// ignores clicks. Each part may be absent from the layout and is then skipped.
void UIBuildBuildingWnd::SetBuyable(UIWnd& window, bool buyable) {
  if (UIWnd* buy = FindChildByName(&window, kBuyButton)) buy->state = buyable ? kUINormal : kUIIgnore;
  SetShown(FindChildByName(&window, kDisabledPad), !buyable);
  const std::string picture = PictureName(window.GetSectionName());
  if (UIWnd* image = FindChildByName(&window, picture.c_str())) {
    image->state = buyable ? kUINormal : kUIIgnore;
    image->color = buyable ? kBuyableColour : kGreyColour;
  }
}

void UIBuildBuildingWnd::LayOut(UIWnd& window, const cBuildingOption& o) {
  UIWnd* box = FindChildByName(this, kBox);
  // A refresh can run many times while the menu is open, so a window already in the box isn't
  // added again. After Close has emptied the box, the windows go back in the order of the new
  // offers.
  if (box != nullptr && box->IndexOf(&window) < 0) box->AddChild(&window);
  const bool priced = IsEnabled(o) && !IsOverLimit(o);
  for (i32 r = ResourceWater; r < kResourceCount; ++r) {
    UIWnd* cost = FindChildByName(&window, GetResourceName(r));
    if (cost == nullptr) continue;
    const i32 amount = BuildCost(o, r);
    // A cost shows only when it isn't zero and the kind is open to buying. With 50 of one resource
    // and 0 of another, only the line "50" appears.
    cost->SetHidden(!(amount != 0 && priced));
    if (amount > 0) cost->SetTextF("%d", amount);
  }
  // The box is laid out again only after the cost lines are shown or hidden, as that changes what
  // it has to place.
  if (UIWnd* costBox = FindChildByName(&window, kCostBox)) costBox->Reset();
  SetBuyable(window, IsBuyable(o));
  // Exactly one of the two notices and the price is shown. A kind that is both disabled and at its
  // limit gets "Disabled1" alone, because the second notice also asks for an enabled kind.
  SetShown(FindChildByName(&window, kDisabled1), !IsEnabled(o));
  SetShown(FindChildByName(&window, kDisabled2), IsEnabled(o) && IsOverLimit(o));
  SetShown(FindChildByName(&window, kPrice), priced);
}

void UIBuildBuildingWnd::RefreshAffordability() {
  if (!HasResourceNameTable()) return;
  for (i32 i = 0; i < buildingOptions.Count(); ++i) {
    const cBuildingOption& option = buildingOptions.At(i);
    if (UIWnd* window = OptionWindow(option)) LayOut(*window, option);
  }
  // Paging comes after the loop, since it arranges the windows that LayOut has put in the box.
  ShowPage(0);
  SetHidden(false);
}

// Takes two passes, so a preferable offer wins even when it stands later. If offers 0 and 2 are
// buyable and only 2 is preferable, the result is 2; with no preferable one it is 0.
i32 UIBuildBuildingWnd::RecommendedOption() {
  for (i32 i = 0; i < buildingOptions.Count(); ++i) {
    const cBuildingOption& o = buildingOptions.At(i);
    if (IsBuyable(o) && o.isPreferable != 0 && OptionWindow(o) != nullptr) return i;
  }
  for (i32 i = 0; i < buildingOptions.Count(); ++i) {
    const cBuildingOption& o = buildingOptions.At(i);
    if (IsBuyable(o) && OptionWindow(o) != nullptr) return i;
  }
  return -1;
}

void UIBuildBuildingWnd::PlaceMarker() {
  UIWnd* marker = FindChildByName(this, kMarker);
  if (marker == nullptr) return;
  const i32 chosen = RecommendedOption();
  UIWnd* window = chosen >= 0 ? OptionWindow(buildingOptions.At(chosen)) : nullptr;
  // A row off the page keeps its last place: the marker would point at another kind.
  if (window == nullptr || window->IsHidden()) {
    marker->SetHidden(true);
    return;
  }
  marker->SetHidden(false);
  const std::string picture = PictureName(window->GetSectionName());
  // Copies the picture's current position, so the box must have been laid out before this runs.
  if (const UIWnd* image = FindChildByName(window, picture.c_str())) MoveWidgetTo(marker, {image->x, image->y});
}

void UIBuildBuildingWnd::ShowPage(i32 first) {
  const i32 n = buildingOptions.Count();
  for (i32 i = 0; i < n; ++i) {
    UIWnd* window = OptionWindow(buildingOptions.At(i));
    if (window == nullptr) continue;
    // With first = 1 the rows 1, 2 and 3 are shown. Rows off the page are also set to ignore
    // input.
    const bool shown = first <= i && i <= first + kRowsShown - 1;
    window->SetHidden(!shown);
    window->state = shown ? kUINormal : kUIIgnore;
  }
  // The order matters: the rows are shown or hidden, the box places them, and only then can the
  // marker read a picture's position.
  if (UIWnd* box = FindChildByName(this, kBox)) box->Reset();
  PlaceMarker();
  firstRow = first;
  if (UIWnd* up = FindChildByName(this, kArrowUp)) {
    up->state = first > 0 ? kUINormal : kUIIgnore;
    up->SetHidden(first <= 0);
  }
  if (UIWnd* down = FindChildByName(this, kArrowDown)) {
    // With 5 offers, first = 1 still leaves a row below (4 < 5), while first = 2 is the last page
    // (5 < 5 fails).
    const bool more = first + kRowsShown < n;
    down->state = more ? kUINormal : kUIIgnore;
    down->SetHidden(!more);
  }
}

void UIBuildBuildingWnd::Close() {
  // The windows are hidden while the offers are still held, because the offers are the only way to
  // find them here. The box and the list are emptied afterwards.
  for (i32 i = 0; i < buildingOptions.Count(); ++i) {
    if (UIWnd* window = OptionWindow(buildingOptions.At(i))) window->SetHidden(true);
  }
  if (auto* box = dynamic_cast<Core::UILayoutContainer*>(FindChildByName(this, kBox))) box->ClearList();
  buildingOptions.Clear();
  SetHidden(true);
}

int UIBuildBuildingWnd::OnCommand(UIWnd* sender) {
  // A null sender gets an empty name, which matches none of the commands.
  const char* name = sender != nullptr ? sender->GetSectionName() : "";
  const i32 n = buildingOptions.Count();
  if (CompareNoCase(name, kArrowUp) == 0) {
    // The command tests the limits itself, so the first row can't go below 0 whatever state the
    // arrow is in.
    if (firstRow > 0) ShowPage(firstRow - 1);
  } else if (CompareNoCase(name, kArrowDown) == 0) {
    if (firstRow + kRowsShown < n) ShowPage(firstRow + 1);
  } else if (CompareNoCase(name, kBuyButton) == 0) {
    chosenBuilding.Clear();
    // The button's parent is the kind's window, so its section name is the kind. It is stored
    // before Close and outlasts it.
    if (sender->parent != nullptr) chosenBuilding.Append(sender->parent->GetSectionName());
    Close();
  } else if (CompareNoCase(name, kClose) == 0) {
    Close();
  }
  return UIWnd::OnCommand(sender);
}

// Centres the glow on the button: at x = 100 and 80 wide, a glow 100 wide starts at 100 + 40 - 50
// = 90. The sprite must not be null, which Draw checks first.
void UIBuildBuildingWnd::DrawGlow(UIWnd& button) const {
  const i32 gx = button.x + button.xs / 2 - glowSprite->width / 2;
  const i32 gy = button.y + button.ys / 2 - glowSprite->frameHeight / 2;
  grDrawSpriteEx(kGlowMode, gx, gy, glowSprite, 0xFFFFFFFF, 0);
}

int UIBuildBuildingWnd::Draw() {
  if (IsHidden()) return 0;
  UIWnd::Draw();
  if (glowSprite == nullptr) return 0;
  // Runs after the children are drawn, so the glow lies over them.
  for (i32 i = 0; i < ChildCount(); ++i) {
    UIWnd* button = FindChildByName(children[i], kBuyButton);
    if (button == nullptr || button->IsHidden()) continue;
    if (button->state == kUIActive || button->state == kUIPress) DrawGlow(*button);
  }
  return 0;
}

}  // namespace Interface
