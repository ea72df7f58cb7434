// The nesting found before parsing is never below the depth the XML reader builds.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "game/core/anim/xml_depth.h"

namespace {

int ParsedDepth(const TiXmlNode* node) {
  int deepest = 0;
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    if (child->ToElement()) deepest = std::max(deepest, 1 + ParsedDepth(child));
  return deepest;
}

TEST(XmlDepth, FollowsTheReadersTags) {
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

}  // namespace
