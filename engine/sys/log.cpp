/*
 * Writes log lines to a file opened by the first call that needs it, with one mutex over the
 * stream and the tried flag. Each line is flushed at once, so it has left the process's buffer if
 * a crash follows. Callers supply their own newline.
 */
#include "engine/sys/log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace {

constexpr int kLineSize = 4096;

std::mutex g_lock;
std::FILE* g_log = nullptr;
bool g_tried = false;

void writeLine(const char* text) {
  if (!g_log) return;
  std::fputs(text, g_log);
  std::fflush(g_log);
}

void openLocked() {
  if (g_log || g_tried) return;
  // Set before the open, so a failed fopen is not repeated for each line; writeLine then drops the
  // text.
  g_tried = true;
  g_log = std::fopen("gerr.log", "wb");
  if (!g_log) return;
  char line[kLineSize];
  std::snprintf(line, sizeof line, "------------------- Compilation data: %s time: %s -------------------\n",
                __DATE__, __TIME__);
  writeLine(line);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::snprintf(line, sizeof line, "------------------- Run data: %d:%d:%d time: %d:%d:%d -------------------\n",
                local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  writeLine(line);
}

}  // namespace

void logOpen() {
  std::lock_guard<std::mutex> guard(g_lock);
  openLocked();
}

void logPrintf(const char* format, ...) {
  if (!format) return;
  char line[kLineSize];
  va_list args;
  va_start(args, format);
  // Text beyond 4095 characters is cut off.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::lock_guard<std::mutex> guard(g_lock);
  openLocked();
  writeLine(line);
}

void logProblem(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so the first pass works on a copy and the second on the
  // original.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  std::lock_guard<std::mutex> guard(g_lock);
  openLocked();
  writeLine(line.c_str());
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}
