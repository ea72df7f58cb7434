#include "engine/gr/gr_stats.h"

#include <cstdio>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/res_list.h"

namespace {

void logLine(const char* format, long long a) {
  char line[128];
  std::snprintf(line, sizeof line, format, a);
  grGetHost().errorLog(line);
}

}  // namespace

void grDBGOut() {
  CBaseCounterManager& sprites = grSpriteList();
  for (int i = 1; i < sprites.count; ++i) {
    auto* s = static_cast<CSpriteExt*>(sprites.Get(i));
    if (!s) continue;
    char line[400];
    std::snprintf(line, sizeof line, "Sprite[%d]: %dx%dx%d   %s\n", i, s->width, s->frameHeight, s->frameCount, s->name);
    grGetHost().errorLog(line);
  }
  CBaseCounterManager& pages = grPageList();
  for (int i = 0; i < pages.count; ++i) {
    auto* page = static_cast<CTexturePage*>(pages.Get(i));
    if (!page) continue;
    char name[32];
    std::snprintf(name, sizeof name, "%d%d%d.tga", i / 100 % 10, i / 10 % 10, i % 10);
    page->SaveTga(name);
  }
  grGetHost().errorLog("STATISTICS:\n");
  logLine("SetMaterial = %lld\n", grStats.setMaterial);
  logLine("SetTexture = %lld\n", grStats.setTexture);
  logLine("SetRenderState = %lld\n", grStats.setRenderState);
  logLine("SetTextureStageState = %lld\n", grStats.setTextureStageState);
  logLine("SetVertexShader = %lld\n", grStats.setVertexShader);
  logLine("DrawPrimitive = %lld\n", grStats.drawPrimitive);
  logLine("NumberPolygon = %lld\n", grStats.numberPolygon);
  logLine("NumberVertex = %lld\n", grStats.numberVertex);
}
