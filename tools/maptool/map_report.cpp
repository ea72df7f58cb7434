/*
 * Formats each finding as one stderr line and counts only the errors, so a caller can report many
 * problems in a run and then read the total through Errors().
 */
#include "tools/maptool/map_report.h"

#include <cstdio>

namespace {

void Print(const std::string& file, i32 line, const char* kind, const std::string& text) {
  if (line > 0) std::fprintf(stderr, "maptool: %s:%d: %s: %s\n", file.c_str(), line, kind, text.c_str());
  else std::fprintf(stderr, "maptool: %s: %s: %s\n", file.c_str(), kind, text.c_str());
}

}  // namespace

void cMapReport::Error(const std::string& file, i32 line, const std::string& text) {
  Print(file, line, "error", text);
  ++errors_;
}

void cMapReport::Warning(const std::string& file, i32 line, const std::string& text) {
  Print(file, line, "warning", text);
}
