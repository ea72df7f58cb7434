#pragma once
// While it lives, paths planned by the level's finder are still found in its cache but none is
// stored: the queries of a draw change no game state. The setting before is put back.
#include "game/map/paths/path_finder.h"

class cCacheStoringPause {
public:
  cCacheStoringPause() : finder_(LevelPathFinder()), storing_(finder_ != nullptr && finder_->CacheStoring()) {
    if (finder_ != nullptr) finder_->SetCacheStoring(false);
  }
  ~cCacheStoringPause() {
    if (finder_ != nullptr) finder_->SetCacheStoring(storing_);
  }
  cCacheStoringPause(const cCacheStoringPause&) = delete;
  cCacheStoringPause& operator=(const cCacheStoringPause&) = delete;

private:
  cPathFinder* finder_;
  bool storing_;
};
