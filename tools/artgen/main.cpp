// artgen: writes the sample content's pictures and fonts below a data folder.
//   artgen <data folder> [font folder]
// The output is the same, byte for byte, on every run.
#include <cstdio>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/fonts.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: artgen <data folder> [font folder]\n");
    return 2;
  }
  const std::string fontFolder = argc == 3 ? argv[2] : HV_FONT_DIR;
  ArtWriter out(argv[1]);
  bool fonts = renderSampleFonts(fontFolder, out);
  drawWidgets(out);
  drawSprites(out);
  drawScenery(out);
  drawLogoAndKit(out);
  drawAnimationStrips(out);
  drawWorkerRows(out);
  drawMapObjects(out);
  drawBuildings(out);
  drawCaustic(out);
  drawEffectArt(out);
  drawInterface(out);
  drawLessons(out);
  drawCreatures(out);
  drawBonuses(out);
  drawLivingScenery(out);
  drawAchievementIcons(out);
  drawWorks(out);
  drawQuestObjects(out);
  drawPassages(out);
  drawWeatherArt(out);
  drawBeeGarden(out);
  drawCampaignLevels(out);
  drawCampaignLevels17To20(out);
  drawCampaignLevels25To27(out);
  drawCampaignLevels21To24(out);
  drawCampaignLevels28To30(out);
  drawEndingScreens(out);
  drawQuestWindows(out);
  drawBook(out);
  if (!fonts || !out.ok()) return 1;
  std::printf("artgen: %d files in %s\n", out.files(), argv[1]);
  return 0;
}
