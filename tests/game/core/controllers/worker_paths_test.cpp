/*
 * Fills a fog with full alpha, clears it around one worker, and reads three vertices: open centre,
 * half-clear rim, untouched outside.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/controllers/worker_paths.h"
#include "game/map/fog/fog.h"

namespace {

TEST(WorkerPaths, AWorkerClearsTheFogSoftlyAroundHim) {
  Map::cFog* const saved = Map::gFog;
  ClearFogAroundWorker({300, 300}, 75);  // without the fog: nothing
  auto fog = std::make_unique<Map::cFog>();
  fog->Resize(1024, 768);
  for (i32 r = 0; r < fog->Rows(); ++r) {
    for (i32 i = 0; i < 2 * fog->Columns(); ++i) fog->SetVertexAlpha(r, i, 1.0f, false);
  }
  Map::gFog = fog.get();
  ClearFogAroundWorker({303, 307}, 75);
  // The global is put back before the local fog it points to is destroyed.
  Map::gFog = saved;
  EXPECT_EQ(fog->VertexAlpha(30, 60), 0);     // (300, 300) by the centre
  EXPECT_EQ(fog->VertexAlpha(30, 2 * 37), 151);  // (370, 300): d 0.76, the soft rim
  EXPECT_EQ(fog->VertexAlpha(30, 2 * 38), 241);  // (380, 300): outside
}

}  // namespace
