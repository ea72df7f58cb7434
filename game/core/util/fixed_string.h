#pragma once
// A text buffer of N characters with its length, appended to printf-style. Appends are cut at
// the buffer: the length stays at most N - 1 and the text is always terminated.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/sys/types.h"

template <i32 N>
class cFixedString {
  static_assert(N >= 1, "a fixed string needs room for its terminator");

public:
  cFixedString() { text_[0] = '\0'; }

  void Clear() {
    length_ = 0;
    text_[0] = '\0';
  }

  __attribute__((format(printf, 2, 3))) void AppendFormat(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
  }

  void AppendFormatV(const char* format, std::va_list args) {
    const i32 room = N - length_;
    if (room <= 1 || format == nullptr) return;
    const int written = std::vsnprintf(text_ + length_, size_t(room), format, args);
    if (written < 0) {
      text_[length_] = '\0';
      return;
    }
    length_ += written < room ? written : room - 1;
  }

  void Append(const char* text) {
    const i32 room = N - length_;
    if (text == nullptr || room <= 1) return;
    const i32 n = i32(strnlen(text, size_t(room - 1)));
    std::memcpy(text_ + length_, text, size_t(n));
    length_ += n;
    text_[length_] = '\0';
  }

  const char* Text() const { return text_; }
  i32 Length() const { return length_; }
  static constexpr i32 Capacity() { return N; }

private:
  char text_[N];
  i32 length_ = 0;
};
