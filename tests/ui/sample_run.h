#pragma once
// A run folder with the sample content: game.ini, the data tree and the generated art.
#include <string>

#include "support/temp_dir.h"

namespace uitest {

// Fills dir with game.ini and data/ (the content tree plus the art tool's output); false when
// the art tool fails.
bool makeSampleRunFolder(const testsupport::TempDir& dir);

}  // namespace uitest
