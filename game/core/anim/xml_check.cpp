/*
 * Scans raw text before parsing, without building a tree or allocating. The depth scan moves one
 * pointer forward: Run finds each '<', Tag picks the kind of markup, and the skipping helpers
 * leave the pointer after it or at the end of the text. Element raises the current depth and its
 * peak, closing tags lower the current depth, and the peak is the answer. The byte check is
 * separate and walks the text sequence by sequence.
 */
#include "game/core/anim/xml_check.h"

#include <cctype>
#include <cstring>

namespace {

class cDepthScan {
public:
  cDepthScan(const char* text, size_t size) : p_(text), end_(text + size) {}

  i32 Run() {
    while (p_ < end_) {
      if (*p_ != '<') {
        ++p_;
        continue;
      }
      Tag();
    }
    return deepest_;
  }

private:
  bool At(const char* word, bool ignoreCase = false) const {
    const size_t n = std::strlen(word);
    // The length test comes first, so a word cut off by the end of the text is no match and
    // nothing past the end is read.
    if (size_t(end_ - p_) < n) return false;
    return ignoreCase ? strncasecmp(p_, word, n) == 0 : std::memcmp(p_, word, n) == 0;
  }
  static bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  // The reader takes every byte from 127 up as a letter.
  static bool NameStart(char c) {
    // isalpha is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 127 || std::isalpha(u) || c == '_';
  }
  void SkipPast(const char* terminator) {
    const size_t n = std::strlen(terminator);
    while (p_ < end_ && !At(terminator)) ++p_;
    p_ = p_ < end_ ? p_ + n : end_;
  }
  void SkipSpace() {
    while (p_ < end_ && Space(*p_)) ++p_;
  }
  // A quoted value from its opening quote.
  void SkipQuoted() {
    const char quote = *p_++;
    while (p_ < end_ && *p_ != quote) ++p_;
    if (p_ < end_) ++p_;
  }

  void Tag() {
    if (At("</")) {
      // A stray closing tag stops at 0; a negative depth would make later elements count as too
      // shallow.
      if (depth_ > 0) --depth_;
      SkipPast(">");
    } else if (At("<?xml", true)) {
      Declaration();
    } else if (At("<!--")) {
      SkipPast("-->");
    } else if (At("<![CDATA[")) {
      SkipPast("]]>");
    } else if (p_ + 1 < end_ && NameStart(p_[1])) {
      Element();
    } else {
      SkipPast(">");
    }
  }

  // The declaration reads its three known attributes with their quotes and skips the rest.
  void Declaration() {
    p_ += 5;
    while (p_ < end_) {
      if (*p_ == '>') {
        ++p_;
        return;
      }
      SkipSpace();
      if (At("version", true) || At("encoding", true) || At("standalone", true)) {
        while (p_ < end_ && *p_ != '=' && *p_ != '>') ++p_;
        if (p_ < end_ && *p_ == '=') ++p_;
        SkipSpace();
        if (p_ < end_ && (*p_ == '"' || *p_ == '\'')) SkipQuoted();
        continue;
      }
      while (p_ < end_ && *p_ != '>' && !Space(*p_)) ++p_;
    }
  }

  void Element() {
    depth_ += 1;
    if (depth_ > deepest_) deepest_ = depth_;
    ++p_;
    while (p_ < end_) {
      const char c = *p_;
      if (c == '"' || c == '\'') {
        // Quoted values are skipped whole, so a '/' or '>' inside one does not end the tag.
        SkipQuoted();
      } else if (c == '/') {
        // A self-closed element has already counted towards the peak: "<a><b/></a>" goes 1, 2, 1,
        // 0 and gives 2.
        --depth_;
        SkipPast(">");
        return;
      } else if (c == '>') {
        ++p_;
        return;
      } else {
        ++p_;
      }
    }
  }

  const char* p_;
  const char* end_;
  i32 depth_ = 0;
  i32 deepest_ = 0;
};

}  // namespace

i32 XmlElementDepth(const char* text, size_t size) {
  if (text == nullptr) return 0;
  return cDepthScan(text, size).Run();
}

i64 XmlFirstBadByte(const char* text, size_t size) {
  if (text == nullptr) return -1;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < size) {
    const unsigned lead = b[i];
    size_t more;
    if (lead == 0) return i64(i);
    if (lead < 0x80) more = 0;
    else if (lead >= 0xC2 && lead <= 0xDF) more = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) more = 2;
    else if (lead >= 0xF0 && lead <= 0xF4) more = 3;
    else return i64(i);
    // Since i < size the subtraction cannot wrap. A lead byte E2 at offset 2 of 3 bytes needs two
    // more, finds none, and offset 2 is returned.
    if (size - i - 1 < more) return i64(i);
    for (size_t k = 1; k <= more; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return i64(i);
    }
    i += more + 1;
  }
  return -1;
}
