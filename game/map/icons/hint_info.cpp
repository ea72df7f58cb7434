/*
 * Builds a hint window once and refills it for each use: LoadFromIni creates the named children
 * and hides the window, then Fill shows, hides and retexts them. Children are found by name, so
 * creation and lookup must agree on the icon suffixes: none for spent resources, 2 for gained
 * ones, 3 and 4 for the two sides of an exchange. Fill sets the resource rows first,
 * PlaceAndSetTexts then sizes the window and may replace the rows with an operation text, and the
 * shortfall comes last.
 */
#include "game/map/icons/hint_info.h"

#include <string>

#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/app_text.h"
#include "game/core/util/translate.h"
#include "game/ui/widgets/layout.h"

namespace Icon {

namespace {

constexpr const char* kHeaderParts[] = {"Name",     "Status",    "OperationStatus", "Spend",
                                        "SpendSign", "Get",       "GetSign",         "Line",
                                        "ShortFall", "ResourcesBox", "ResourcesBox2", "ExchangeBox"};
constexpr const char* kFrameParts[] = {"Frame", "Frame2", "Dot1", "Dot2"};
constexpr const char* kBarNames[cHintInfo::kBarCount] = {"OperationBar", "OperationBar_Full",
                                                         "OperationBarGreen_Full"};
// Per pass: the icon's suffix and the box that arranges it.
struct IconPass {
  const char* suffix;
  const char* box;
};
constexpr IconPass kPasses[] = {{"", "ResourcesBox"}, {"2", "ResourcesBox2"}, {"3", "ExchangeBox"}, {"4", "ExchangeBox"}};

const char* RowSuffix(cHintInfo::Row row) { return row == cHintInfo::kSpendRow ? "" : "2"; }
const char* RowBox(cHintInfo::Row row) { return row == cHintInfo::kSpendRow ? "ResourcesBox" : "ResourcesBox2"; }
const char* RowLabel(cHintInfo::Row row) { return row == cHintInfo::kSpendRow ? "Spend" : "Get"; }
const char* RowSign(cHintInfo::Row row) { return row == cHintInfo::kSpendRow ? "SpendSign" : "GetSign"; }

void SetShown(UIWnd* window, bool shown) {
  if (window != nullptr) window->SetHidden(!shown);
}

// An icon with nothing to show is hidden and keeps its old text, which the next positive amount
// overwrites.
void ShowAmount(UIWnd* icon, i32 amount) {
  if (icon == nullptr) return;
  icon->SetHidden(amount <= 0);
  if (amount > 0) icon->SetTextF("%d", amount);
}

i16 ReadShort(const char* file, const char* section, const char* key) {
  return i16(iniGetInt(file, section, key, 0));
}

}  // namespace

// The bar handles give back their references before the window deletes its children.
cHintInfo::~cHintInfo() = default;

// The lookup runs on each call, and callers test the result for null, so a layout may leave a part
// out.
UIWnd* cHintInfo::Part(const char* name) const { return FindChildByName(const_cast<cHintInfo*>(this), name); }

// A resource called Wood would be looked up as Wood in the spend row, Wood2 in the gain row, and
// Wood3 or Wood4 in an exchange.
UIWnd* cHintInfo::ResourceIcon(i32 resource, const char* suffix) const {
  if (!HasResourceNameTable()) return nullptr;
  const std::string name = std::string(GetResourceName(resource)) + suffix;
  return Part(name.c_str());
}

void cHintInfo::ReadLayout(const char* file, const char* section) {
  distanceToName = ReadShort(file, section, "distanceFromUpperEdgeToName");
  distanceNameToStatus = ReadShort(file, section, "distanceFromNameToStatus");
  distanceStatusToRest = ReadShort(file, section, "distanceFromStatusToRest");
  // From here on each value comes from the section of the part itself, not from the hint's own
  // section.
  spendX = ReadShort(file, "Spend", "x");
  spendSignX = ReadShort(file, "SpendSign", "x");
  shortFallX = ReadShort(file, "ShortFall", "x");
  getX = ReadShort(file, "Get", "x");
  getSignX = ReadShort(file, "GetSign", "x");
  boxX = ReadShort(file, "ResourcesBox", "x");
  const i16 increase = ReadShort(file, "ShortFall", "sizeIncrease");
  sizeIncrease = increase != 0 ? increase : i16(kDefaultSizeIncrease);
}

void cHintInfo::CreateResourceIcons(const char* file) {
  if (!HasResourceNameTable()) return;
  for (const IconPass& pass : kPasses) {
    UIWnd* box = Part(pass.box);
    // Passes 3 and 4 fill the same box, so adding the arrow at the start of pass 4 puts it between
    // the given and the received icons.
    if (pass.suffix[0] == '4') {
      UIWnd* arrow = CreateLayoutChild(this, file, "Arrow", false);
      if (box != nullptr && arrow != nullptr) box->AddChild(arrow);
    }
    for (i32 r = 0; r < kResourceCount; ++r) {
      UIWnd* icon = CreateLayoutChild(this, kResourcesFile, GetResourceName(r), false);
      if (icon == nullptr) continue;
      const std::string name = std::string(GetResourceName(r)) + pass.suffix;
      // The icon is created from the section with the bare resource name, then renamed so that
      // ResourceIcon can tell the four copies apart.
      icon->SetSectionName(name.c_str());
      if (box != nullptr) box->AddChild(icon);
    }
  }
}

void cHintInfo::LoadBarAnimations() {
  Core::cAnimationManager* manager = Core::cAnimationManager::Live();
  if (manager == nullptr) return;
  // All the animations are looked up before the first is copied, so bar is filled completely or
  // not touched.
  const cAnimation* found[kBarCount] = {};
  for (i32 i = 0; i < kBarCount; ++i) {
    found[i] = manager->Get(kBarNames[i]);
    if (found[i] == nullptr) return;
  }
  for (i32 i = 0; i < kBarCount; ++i) bar[i] = *found[i];
}

void cHintInfo::LoadFromIni(const char* file, const char* section) {
  xs = 200;
  ys = 100;
  ReadLayout(file, section);
  // The header parts include the resource boxes, which CreateResourceIcons looks up by name, so
  // they must exist before it runs.
  for (const char* part : kHeaderParts) CreateLayoutChildAnchored(this, file, part);
  CreateResourceIcons(file);
  LoadBarAnimations();
  for (const char* part : kFrameParts) CreateLayoutChild(this, file, part, true);
  SetHidden(true);
  SetSectionName("Hint");
}

int cHintInfo::Update(int dt) {
  UIWnd::Update(dt);
  return 0;
}

void cHintInfo::Reset() {
  UIWnd* spend = Part("ResourcesBox");
  UIWnd* gain = Part("ResourcesBox2");
  if (spend == nullptr || gain == nullptr) return;
  spend->Reset();
  gain->Reset();
}

void cHintInfo::SetProgress(bool shown, f32 fraction, bool variant) {
  progressShown = shown;
  progress = fraction;
  progressVariant = variant;
}

void cHintInfo::ShowResourceRow(const cResourceVector& amounts, Row row) {
  bool any = false;
  for (i32 r = 0; r < kResourceCount; ++r) {
    ShowAmount(ResourceIcon(r, RowSuffix(row)), amounts.At(r));
    any = any || amounts.At(r) > 0;
  }
  // Comes after the loop so that the box is reset with this fill's icons already shown or hidden.
  if (UIWnd* box = Part(RowBox(row))) box->Reset();
  SetShown(Part(RowLabel(row)), any);
  SetShown(Part(RowSign(row)), any);
  SetShown(Part("ShortFall"), false);
  if (row == kGainRow) SetShown(Part("Line"), true);
}

void cHintInfo::HideResourceRow(Row row) {
  for (i32 r = 0; r < kResourceCount; ++r) SetShown(ResourceIcon(r, RowSuffix(row)), false);
  SetShown(Part(RowLabel(row)), false);
  SetShown(Part(RowSign(row)), false);
}

void cHintInfo::ShowShortfall(bool lacks) {
  if (lacks) {
    HideResourceRow(kGainRow);
    // The spend icons themselves stay up: only the labels and signs go, and ShortFall takes their
    // place.
    for (const char* label : {"Spend", "SpendSign", "Get", "GetSign"}) SetShown(Part(label), false);
  }
  SetShown(Part("ShortFall"), lacks);
}

// An operation text and the resource rows exclude each other: a key hides both rows, even if the
// line itself is absent, while a null or empty key hides the line and leaves the rows as they
// were.
void cHintInfo::SetOperationText(const char* key) {
  UIWnd* line = Part("OperationStatus");
  if (key == nullptr || key[0] == 0) {
    SetShown(line, false);
    return;
  }
  HideResourceRow(kSpendRow);
  HideResourceRow(kGainRow);
  if (line == nullptr) return;
  line->SetHidden(false);
  line->SetTextW(Translate(key));
}

void cHintInfo::HideExchange() {
  for (i32 r = 0; r < kResourceCount; ++r) {
    SetShown(ResourceIcon(r, "3"), false);
    SetShown(ResourceIcon(r, "4"), false);
  }
  SetShown(Part("Arrow"), false);
  SetShown(Part("ExchangeBox"), false);
}

void cHintInfo::HideAllRows() {
  HideExchange();
  HideResourceRow(kSpendRow);
  HideResourceRow(kGainRow);
}

void cHintInfo::ShowExchange(const cResourceVector& give, const cResourceVector& receive) {
  HideResourceRow(kSpendRow);
  HideResourceRow(kGainRow);
  UIWnd* box = Part("ExchangeBox");
  if (!HasResourceNameTable() || box == nullptr) return;
  for (i32 r = 0; r < kResourceCount; ++r) {
    // Icons without an amount are skipped, not hidden, so HideExchange has to run first, as Fill
    // does; otherwise icons from the previous exchange would remain.
    if (give.At(r) > 0) ShowAmount(ResourceIcon(r, "3"), give.At(r));
  }
  SetShown(Part("Arrow"), true);
  for (i32 r = 0; r < kResourceCount; ++r) {
    if (receive.At(r) > 0) ShowAmount(ResourceIcon(r, "4"), receive.At(r));
  }
  box->SetHidden(false);
}

void cHintInfo::Fill(Point anchor, Point size, i32 fillAlpha, const cHintContent& content) {
  // Stands in for a null vector, so the code below needs no null checks.
  static const cResourceVector kNone;
  const cResourceVector& spend = content.spend != nullptr ? *content.spend : kNone;
  const cResourceVector& gain = content.gain != nullptr ? *content.gain : kNone;
  i32 count = cResourceVector::CountPositive(spend);
  HideExchange();
  // An exchange that lacks resources or is blocked is shown as ordinary rows instead.
  if (content.exchange && !content.lacks && !content.blocked) {
    ShowExchange(spend, gain);
  } else {
    ShowResourceRow(spend, kSpendRow);
    if (content.getShown) {
      const i32 gains = cResourceVector::CountPositive(gain);
      count = gains > count ? gains : count;
      ShowResourceRow(gain, kGainRow);
    } else {
      HideResourceRow(kGainRow);
    }
  }
  PlaceAndSetTexts(anchor, size, fillAlpha, content.name, content.stateKey, content.operationKey, content.blocked,
                   !content.getShown, count);
  // Must follow PlaceAndSetTexts, which ends by hiding ShortFall. Hints without a gain row skip
  // it, so there the line stays hidden.
  if (content.getShown) ShowShortfall(content.lacks);
}

// Takes the anchor as the window's centre and size as half its width and height.
void cHintInfo::PlaceAndSetTexts(Point anchor, Point size, i32 fillAlpha, const wchar16* name, const char* stateKey,
                                 const char* operationKey, bool blocked, bool compact, i32 count) {
  SetHidden(false);
  i32 hw = size.x;
  if (compact) {
    // Narrowing the half-width and shifting the centre by the same amount keeps the right edge in
    // place. If the cut were 10, an anchor of 100 with half-width 60 would go from 40..160 to
    // 60..160.
    if (count != 2) {
      hw -= kCompactCut;
      anchor.x += kCompactCut;
    }
    frame2Offset = count == 1 ? i16(-kCompactCut) : i16(0);
  }
  xs = i16(2 * hw);
  ys = i16(2 * size.y);
  // Move takes a distance, so the current position is subtracted: from x 30, a target left edge of
  // 40 is a move of 10.
  Move(anchor.x - hw - x, anchor.y - size.y - y);

  UIWnd* nameLine = Part("Name");
  UIWnd* status = Part("Status");
  if (compact) {
    SetShown(nameLine, false);
    SetShown(status, false);
    // With the key dropped, SetOperationText hides its line and keeps the rows that Fill has just
    // set.
    operationKey = nullptr;
  } else {
    const bool hasName = name != nullptr && name[0] != 0;
    SetShown(nameLine, hasName);
    if (nameLine != nullptr && hasName) nameLine->SetTextW(name);
    const bool hasState = stateKey != nullptr && stateKey[0] != 0;
    SetShown(status, hasState);
    if (status != nullptr && hasState) status->SetTextW(Translate(stateKey));
  }
  SetOperationText(operationKey);

  // Clamped before it is shifted into the top byte of each child's colour: 300 becomes 255, and
  // the lower three bytes are kept.
  alpha = u8(fillAlpha < 0 ? 0 : fillAlpha > 255 ? 255 : fillAlpha);
  for (i32 i = 0; i < ChildCount(); ++i) {
    UIWnd* child = Child(i);
    child->SetColor((child->color & 0x00FFFFFFu) | (u32(alpha) << 24));
  }

  UIWnd* frame = Part("Frame");
  UIWnd* frame2 = Part("Frame2");
  UIWnd* dot1 = Part("Dot1");
  UIWnd* dot2 = Part("Dot2");
  // The frames and dots switch together; if one of the four is absent, none of them changes.
  if (frame != nullptr && frame2 != nullptr && dot1 != nullptr && dot2 != nullptr) {
    frame->SetHidden(compact);
    frame2->SetHidden(!compact);
    if (compact) {
      // The dots appear only on a compact hint that is not pinned.
      dot1->SetHidden(pinned);
      dot2->SetHidden(pinned);
    } else {
      frame->state = i8(blocked ? 1 : 0);
      dot1->SetHidden(true);
      dot2->SetHidden(true);
    }
  }
  SetShown(Part("ShortFall"), false);
}

}  // namespace Icon
