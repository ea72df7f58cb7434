#pragma once
// Effects whose emitter origin jumps about a box: the spread effect and the snow.
#include "game/fx/effects/simple_effect.h"

namespace FxManager {

class cSpreadEffect : public cSimpleEffect {
public:
  cSpreadEffect() = default;
  cSpreadEffect(const cSpreadEffect& source) = default;
  cSimpleEffect* Clone() const override;

  // The base keys, then "spreadX" and "spreadY".
  void Load(const char* file, const char* section) override;
  // Moves the origin to a random point of the box whose top-left corner is the position
  // (two draws); always true.
  bool Update(f32 dt) override;
  virtual void SetSpread(const f32& width, const f32& height);

  f32 SpreadWidth() const { return spreadWidth_; }
  f32 SpreadHeight() const { return spreadHeight_; }

protected:
  f32 spreadWidth_ = 0.0f, spreadHeight_ = 0.0f;
};

// A spread effect with fixed snow parameters: long-lived flakes removed below the screen.
class cSnow : public cSpreadEffect {
public:
  cSnow() = default;
  cSnow(const cSnow& source) = default;
  cSimpleEffect* Clone() const override;
  void Load(const char* file, const char* section) override;
};

}  // namespace FxManager
