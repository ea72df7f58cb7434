#pragma once
// The one hint window of the program, loaded from "data/hint/hint.ini": the pointed object's
// name, state and work lines, the spend and gain rows of resource icons (or an exchange row),
// the shortfall label, a progress bar and a full or compact frame. The hint icons fill it for
// their parent and draw it; it is never a child of another window.
#include "engine/ui/ui_wnd.h"
#include "game/core/anim/animation.h"
#include "game/core/economy/resource_vector.h"
#include "game/core/util/geometry.h"

namespace Icon {

// What one fill shows; the rows are those of Map::cSubjectObject::CanPayOperation.
struct cHintContent {
  const wchar16* name = nullptr;
  const char* stateKey = nullptr;
  const char* operationKey = nullptr;
  const cResourceVector* gain = nullptr;
  const cResourceVector* spend = nullptr;
  bool lacks = false;
  bool blocked = false;
  bool getShown = true;
  bool exchange = false;
};

class cHintInfo : public UIWnd {
public:
  static constexpr const char* kFile = "data/hint/hint.ini";
  static constexpr const char* kSection = "Main";
  static constexpr const char* kResourcesFile = "data/hint/hintResources.ini";
  static constexpr i32 kDefaultSizeIncrease = 10;
  static constexpr i32 kCompactCut = 15;
  static constexpr u32 kBarMode = 0x1E010204;
  enum Row : i32 { kSpendRow = 0, kGainRow = 1 };
  enum Bar : i32 { kBarBack, kBarFull, kBarGreen, kBarCount };

  // Releases the bar animations; the children go with the window.
  ~cHintInfo() override;
  // The layout values, the children in drawing order, the bar animations; hidden, named "Hint".
  // The window's own x, y, xs, ys and name keys are not read.
  void LoadFromIni(const char* file, const char* section) override;
  // The children's update; never stops the caller.
  int Update(int dt) override;
  // The layout pass, the children, then the progress bar; ys becomes the drawn height.
  int Draw() override;
  // Re-arranges both resource boxes.
  void Reset() override;

  void Fill(Point anchor, Point size, i32 alpha, const cHintContent& content);
  void PlaceAndSetTexts(Point anchor, Point size, i32 alpha, const wchar16* name, const char* stateKey,
                        const char* operationKey, bool blocked, bool compact, i32 count);
  void ShowResourceRow(const cResourceVector& amounts, Row row);
  void HideResourceRow(Row row);
  void ShowShortfall(bool lacks);
  void SetOperationText(const char* key);
  void ShowExchange(const cResourceVector& give, const cResourceVector& receive);
  void HideExchange();
  void HideAllRows();
  void DrawProgressBar(Point at, i32 alpha) const;
  void SetProgress(bool shown, f32 fraction, bool variant);

  // The child of the name, ignoring case; null for none.
  UIWnd* Part(const char* name) const;
  // A resource icon: suffix "" (spend), "2" (gain), "3" (given) or "4" (received).
  UIWnd* ResourceIcon(i32 resource, const char* suffix) const;

  i16 distanceToName = 0;
  i16 distanceNameToStatus = 0;
  i16 distanceStatusToRest = 0;
  i16 spendX = 0, spendSignX = 0, shortFallX = 0, getX = 0, getSignX = 0, boxX = 0;
  i16 sizeIncrease = kDefaultSizeIncrease;
  i16 frame2Offset = 0;
  bool progressShown = false;
  bool progressVariant = false;
  f32 progress = 0.0f;
  bool pinned = false;
  u8 alpha = 255;
  cAnimation bar[kBarCount];

private:
  void ReadLayout(const char* file, const char* section);
  void CreateResourceIcons(const char* file);
  void LoadBarAnimations();
  // Draw's steps: the header lines, then one of the work line, the exchange row or the rows.
  i32 PlaceHeader(i32 curY, bool& headerOnly);
  bool PlaceOperationLine(i32& curY, Point& barAt);
  bool PlaceExchange(i32& curY);
  void PlaceRows(i32& curY, bool& headerOnly, Point& barAt);
  void PlaceFrames(i32 curY);
};

}  // namespace Icon
