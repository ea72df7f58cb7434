#pragma once
// The map tool's findings on stderr, each naming its file and line: an error stops the map from
// being written, a warning says what the map loses or what was changed.
#include <string>

#include "engine/sys/types.h"

class cMapReport {
public:
  // Line 0: the finding is about the whole file.
  void Error(const std::string& file, i32 line, const std::string& text);
  void Warning(const std::string& file, i32 line, const std::string& text);
  i32 Errors() const { return errors_; }

private:
  i32 errors_ = 0;
};
