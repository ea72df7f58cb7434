#pragma once
// A run folder with the sample content: game.ini, the data tree and the generated art.
#include <string>

#include "support/temp_dir.h"

namespace uitest {

// Fills dir with game.ini and data/ (the content tree plus the art tool's output); false when
// the art tool fails.
bool makeSampleRunFolder(const testsupport::TempDir& dir);

enum GoldenResult { kGoldenMatch = 0, kGoldenDiffers = 1, kGoldenMissing = 2 };
// The software device's back buffer against a golden picture (HV_UPDATE_GOLDEN=1 writes the
// picture instead); a differing frame is written to folder/actual.png and counted on stderr.
int compareWithGolden(const std::string& golden, const std::string& folder);

}  // namespace uitest
