#pragma once
// An empty plot on which the player may put up one of the buildings it offers: a click opens
// the build menu with the offers still allowed and affordable, a choice puts an ordered
// construction site of that kind in its place, a withdrawn order shows the plot again, and a
// finished building removes it.
#include "engine/sys/types.h"
#include "game/core/economy/building_option.h"
#include "game/map/core/subject_object.h"

namespace Map {

class cBuilding;

class cBuildingPlace : public cSubjectObject {
public:
  static constexpr const char* kPlaceFile = "data/buildings/place.ini";
  static constexpr const char* kPlaceSection = "Place";
  static constexpr const char* kChildScript = "data/buildings/icons.ini";
  static constexpr i32 kMaxOptions = 100;
  static constexpr i32 kFrameSlot = 1;

  cBuildingPlace();

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void Draw(const cMapDrawContext* context) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;
  // Of animation slot 1's sprite.
  void GetFrameSize(cFrameSize& out) override;
  // The look always comes from section "Place" of data/buildings/place.ini; a map record holds
  // no animation block and none is written.
  bool LoadAnimsBinary(cBinaryStream& stream) override;
  bool LoadAnimsIni(const char* file, const char* section) override;
  void SaveAnimsBinary(cBinaryStream&) override {}
  void SaveAnimsIni(const char*, const char*) override {}
  // A click marks the offers allowed and affordable and opens the build menu (EventBuildChoiceOpened); it
  // never orders an operation.
  i32 RequestOperation(bool commit) override;

  // The site of the kind (HashName of its word) ordered in the plot's place: its id, or -1 with
  // the plot left as it was.
  i32 BuildChosen(u32 kindKey);

  cBuildingOptionList options;
  i32 builtId = -1;

private:
  // The offer of the kind's word that applies (the last equal one); null when none.
  const cBuildingOption* OfferFor(const char* kind) const;
  void ApplyOffer(cBuilding& building, const cBuildingOption& offer) const;
  i32 CountBuildingsOf(const char* kind) const;
  void HideAndStop();
};

// The model's build command on a plot: the id of the site to queue, or -1 (also when the object
// is no building place).
i32 BuildOnPlace(cObject* place, u32 kindKey);

}  // namespace Map
