#pragma once
// The sample content's pictures, each group written below the data folder.
#include "tools/artgen/art_writer.h"

// Widget states in the order of their ini words.
enum WidgetState { kIgnore, kNormal, kActive, kPress };
inline constexpr const char* kStateWords[4] = {"ignore", "normal", "active", "press"};

// Buttons (whole and three-part), edit field, text panel, switches, arrows, slider parts.
void drawWidgets(ArtWriter& out);
// Mouse cursors, the switch icons, the spinning coin and the animated window's cloud.
void drawSprites(ArtWriter& out);
// The menu background and the water caustics texture.
void drawScenery(ArtWriter& out);
// The opening logos (a still one and a frame sequence) and the game widget kit's pictures.
void drawLogoAndKit(ArtWriter& out);
// The strips of the named animations: markers, medals, effects, resource icons, workers,
// the saw mill's layers, the fire place's stages and the frozen worker.
void drawAnimationStrips(ArtWriter& out);
// The workers' action rows of both skins: the walk in eight directions, the other rows facing
// front, back and right.
void drawWorkerRows(ArtWriter& out);
// The map objects of the test level and the run-time bonuses (anim/map_*.tga).
void drawMapObjects(ArtWriter& out);
// The water caustics texture of the caustic effect (fx/caustic.png).
void drawCaustic(ArtWriter& out);
// The buildings' state looks, the water tower and its layers, and the building place.
void drawBuildings(ArtWriter& out);
// The particle sheet, the wave ring and the medal star of the effects.
void drawEffectArt(ArtWriter& out);
// The in-level interface's panels, buttons and building pictures, and the markers over map
// objects (upgrade button, barn heads, focus frames).
void drawInterface(ArtWriter& out);
// The sample lessons' grounds, the quarry, the resource piles and the bundles to pick up.
void drawLessons(ArtWriter& out);
// The animals on the map: rabbit, dog, boar, goat, snake and penguin (anim/creature_*.tga).
void drawCreatures(ArtWriter& out);
// The school, the hospital, the staged factory with its stage pictures and the vegetable field's
// stages (anim/works_*.tga).
void drawWorks(ArtWriter& out);
// The quest objects: well, trader's tent, lava pool and shaman (anim/quest_*.tga).
void drawQuestObjects(ArtWriter& out);
// The bonuses that open or leave: chests, the harvest sign, the treasure, the wasp (anim/bonus_*.tga).
void drawBonuses(ArtWriter& out);
// The boat, the broken and mended path patch, the cave mouth, the ship's stages and departure,
// the sledge and the balloon's launch (anim/passage_*.tga, anim/vehicle_*.tga).
void drawPassages(ArtWriter& out);
// The living scenery: trees, smoke and its volcano, a pond's glints, a wave (anim/scenery_*.tga).
void drawLivingScenery(ArtWriter& out);
// The 23 achievement icons (anim/ach_icon_<i>.tga).
void drawAchievementIcons(ArtWriter& out);
// The weather and small life: the bolt, the meteor, two birds and the pond's water
// (anim/fx_*.tga).
void drawWeatherArt(ArtWriter& out);
// The bee garden's looks and its honey pot (anim/bld_beegarden*.tga, pile_honey.tga).
void drawBeeGarden(ArtWriter& out);
// The campaign levels from 9 on: their grounds and new pieces (anim/level<n>_ground.png,
// anim/bundle_clothes.tga).
void drawCampaignLevels(ArtWriter& out);
// Levels 17 to 20: their grounds, the leopard and the bear, the goat and sheep farms with their
// milk and fur, the rock totem (anim/level<n>_ground.png, creature_*.tga, bld_*farm*.tga, ...).
void drawCampaignLevels17To20(ArtWriter& out);
// The coast's levels 25 to 27: their grounds and the cotton farm with its bale
// (anim/level<n>_ground.png, anim/bld_cottonfarm*.tga, anim/pile_cotton.tga).
void drawCampaignLevels25To27(ArtWriter& out);
// Campaign levels 21 to 24: their grounds, the bear, the grain and cow farms and their products
// (anim/level<n>_ground.png, creature_bear_*.tga, bld_grainfarm*.tga, bld_cowfarm*.tga,
// pile_grain.tga, pile_cowmilk.tga).
void drawCampaignLevels21To24(ArtWriter& out);
// The end of the coast, levels 28 to 30: their grounds and the weavery's looks
// (anim/level<n>_ground.png, anim/bld_weavery*.tga).
void drawCampaignLevels28To30(ArtWriter& out);
// The comics pages, the win and last pictures, the comics fire and the game logo's layers
// (menu/comics*.jpg, menu/win.jpg, menu/last.jpg, menu/comics_fire.tga, menu/game_logo_*.tga).
void drawEndingScreens(ArtWriter& out);
// The quest window's frame styles and the quest dialogs' pictures (quest/*.tga), and the map's
// sparkle strip (anim/quest_sparkle.tga).
void drawQuestWindows(ArtWriter& out);
// The achievements book: the open book, a medal cell's pad and ornament, the page arrows
// (menu/book*.jpg, menu/book_*.tga).
void drawBook(ArtWriter& out);
