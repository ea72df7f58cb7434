// The checks before parsing: a nesting never below the depth the XML reader builds, and the
// first byte outside well-formed UTF-8 text.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "game/core/anim/xml_check.h"

namespace {

int ParsedDepth(const TiXmlNode* node) {
  int deepest = 0;
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    if (child->ToElement()) deepest = std::max(deepest, 1 + ParsedDepth(child));
  return deepest;
}

TEST(XmlCheck, DepthFollowsTheReadersTags) {
  struct Case {
    const char* text;
    int depth;
  } cases[] = {
      {"", 0},
      {"<a/>", 1},
      {"<a><b><c/></b><b/></a>", 3},
      {"<a x=\"/>\" y='>'><b/></a>", 2},
      {"<a><!-- <b><c> --><b/></a>", 2},
      {"<a><![CDATA[<b><c>]]><b/></a>", 2},
      {"<?xml version=\"1.0\"?><a><b/></a>", 2},
      {"<?xml version=\"'>\" ?><a><b/></a>", 2},
      {"<?xml foo=\">\"<a><b/></a>", 2},
      {"<!DOCTYPE a><a><b></b></a>", 2},
      {"</x><a><b/></a>", 2},
      {"<a><b></c><d><e/></d></a>", 3},  // the reader stops at the wrong end tag
      {"<a>text < more<b/></a>", 1},  // "< more<b/>" is one unknown tag
      {"<_a><\xC3\xA9><b/></\xC3\xA9></_a>", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const int found = XmlElementDepth(text.data(), text.size());
    EXPECT_EQ(found, c.depth);
    TiXmlDocument doc;
    doc.Parse(c.text);
    EXPECT_GE(found, ParsedDepth(&doc));
  }
  EXPECT_EQ(XmlElementDepth(nullptr, 10), 0);
}

TEST(XmlCheck, FindsTheFirstByteOutsideWellFormedUtf8) {
  struct Case {
    std::string text;
    i64 bad;
  } cases[] = {
      {"", -1},
      {"<a x=\"1\"/>", -1},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", -1},
      {"\xEF\xBB\xBF<a/>", -1},               // a byte-order mark
      {std::string("ab\0c", 4), 2},              // NUL
      {"a\xC3", 1},                             // cut at the end
      {"a\xE2\x82", 1},
      {"\xEF<", 0},                             // a lead byte before a plain byte
      {"\x80", 0},                              // a continuation alone
      {"\xC0\xAF", 0},                          // an overlong lead
      {"\xF5\x80\x80\x80", 0},
      {"ok\xC7\xC7\xC7", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlFirstBadByte(c.text.data(), c.text.size()), c.bad) << c.text;
  EXPECT_EQ(XmlFirstBadByte(nullptr, 3), -1);
}

}  // namespace
