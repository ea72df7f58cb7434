#pragma once
// A totem of the level that must be lit: by a worker (its repair cost paid) or by itself once
// enough of its altar wells are filled. Lighting fades its lit picture in; on the way it lights
// the darkness, clears its fog area and starts its fire, and at the end it announces itself and
// joins the walking fire, which brings its fire to the full stage.
#include "engine/sys/types.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/util/float_ramp.h"
#include "game/map/core/subject_object.h"

namespace Map {

enum TotemState : i32 { TotemUnlit = 0, TotemLighting = 1, TotemLit = 2 };

class cTotem : public cSubjectObject {
public:
  static constexpr const char* kChildScript = "data/obstacles/icons.ini";
  static constexpr const char* kSoundFile = "data/obstacles/sounds.ini";
  static constexpr const char* kSoundSection = "Totem";
  static constexpr i32 kFadeMs = 1500;
  static constexpr f32 kFadeTop = 255.0f;
  // The fade's value past which the light, the reveal and the first fire stage come.
  static constexpr f32 kLightAt = 100.0f;
  static constexpr i32 kLightRadius = 100;
  static constexpr i32 kRevealMs = 850;
  static constexpr i32 kRevealParam = 50;
  static constexpr i32 kFireOffsetX = 11;
  // The stage answered while the totem has no fire.
  static constexpr i32 kNoFireStage = 5;
  static constexpr i32 kSlotUnlit = 0;
  static constexpr i32 kSlotLit = 1;
  static constexpr i32 kSlotGlow = 2;

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // StatusRefused while its wells are not all filled.
  i32 GetOperationStatus() override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // The parent by its tag; the fire beside it (left when mirrored) and the sounds.
  void PostLoadInit() override;
  void SaveChildScript(cBinaryStream& stream) override;
  // The size of the lit picture, whatever slot shows.
  void GetFrameSize(cFrameSize& out) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool CanOperate() override { return wellsFilled == wells; }
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;
  void OnCannotOperate() override;

  // The attached fire's current stage; kNoFireStage without one.
  virtual i32 GetFireStage();
  virtual void SetFireStage(i32 stage);

  // Inactive, the lit picture fading in; the first lighting reports the totem repaired.
  void StartLighting();
  // Where the walking fire burns at this totem: the rounded position plus the fire's offset.
  FloatPoint FirePoint() const;

  TotemState totemState = TotemUnlit;
  cFloatRamp fade{cTimerCounter{0, 0, kTimerFinished}};
  u8 flipX = 0;
  u8 lightSent = 0;
  // Events 13 and 28 and the walking fire's registration each come once, however often the
  // totem is lit again.
  u8 repairedSent = 0;
  u8 announced = 0;
  i32 wells = 0;
  i32 wellsFilled = 0;
  cObjectSoundSet sounds;

private:
  void Announce();
  void DrawSlot(i32 slot, const cMapDrawContext& context, i32 alpha);
};

}  // namespace Map
