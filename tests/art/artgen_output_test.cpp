// The content tool: same bytes on every run, every file readable by the engine's image readers
// at its size, with its alpha where the format has none, in every file variant the readers take.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "art/art_files.h"
#include "support/temp_dir.h"

namespace {

using arttest::argbPixels;
using arttest::decodeImage;

// Where a picture's transparency comes from. File is a second image at the path alphaPathOf gives,
// Own is the alpha stored in a 32-bit picture, Mask is black in the palette of an 8-bit one, and
// None stays opaque. File makes the file-list test expect one more file, and the decode test
// requires that second image for this kind and rejects it for the others.
enum class AlphaKind { File, Own, Mask, None };

// One colour image the tool must write, with its path relative to the output folder. The bits are
// what the engine's reader must report after decoding: 24 for a colour JPEG, 8 for a palette or
// grey picture, 32 when alpha is stored with the colour.
struct Expected {
  std::string file;
  int width, height, bits;  // width and height 0: a font image, sized by its metrics
  AlphaKind alpha;
};

// These strings become part of file names, so changing one changes which files the loops below
// expect and which ones the stretch test opens.
const char* const kStates[] = {"ignore", "normal", "active", "press"};

// Builds the list that two tests share: one compares its names with the output folder, the other
// decodes each entry. It names colour images alone; alpha images and font metrics files are
// derived from an entry where they are needed. A picture added to the tool needs an entry here,
// and the entry of a removed one must go, because the folder comparison fails on a missing file as
// well as on an extra one.
std::vector<Expected> expectedImages() {
  std::vector<Expected> e;
  // Each font stands for three files. "shop" gives "fonts/shop_Font.tga" here, and the file-list
  // test adds "fonts/_shop_Font.tga" for the alpha and "fonts/shop_Font.fh" beside it. The zero
  // size turns off the check against fixed numbers; depth and alpha are still tested.
  for (const char* font : {"shop", "flying", "menu", "text", "title"})
    e.push_back({std::string("fonts/") + font + "_Font.tga", 0, 0, 24, AlphaKind::File});
  struct Part {
    const char* name;
    const char* extension;
    int width, height, bits;
    AlphaKind alpha;
  };
  // Each row is drawn once for each of the four states, so 14 rows make 56 images. Twelve rows
  // keep their alpha apart, which adds 48 alpha images to the folder. "arrow_left" in the state
  // "press" becomes "interface/arrow_left_press.tga", 28 by 36 pixels at 8 bits.
  const Part parts[] = {
      {"button", ".tga", 176, 44, 24, AlphaKind::File},
      {"ie_left", ".png", 16, 44, 24, AlphaKind::File},
      {"ie_mid", ".png", 32, 44, 24, AlphaKind::File},
      {"ie_right", ".png", 16, 44, 24, AlphaKind::File},
      {"edit_left", ".tga", 12, 32, 24, AlphaKind::File},
      {"edit_mid", ".tga", 32, 32, 24, AlphaKind::File},
      {"edit_right", ".tga", 12, 32, 24, AlphaKind::File},
      {"switch_off", ".png", 32, 32, 32, AlphaKind::Own},
      {"switch_on", ".png", 32, 32, 32, AlphaKind::Own},
      {"arrow_left", ".tga", 28, 36, 8, AlphaKind::File},
      {"arrow_right", ".tga", 28, 36, 8, AlphaKind::File},
      {"progress_track", ".tga", 240, 16, 8, AlphaKind::File},
      {"progress_fill", ".png", 240, 12, 24, AlphaKind::File},
      {"progress_thumb", ".png", 20, 28, 24, AlphaKind::File},
  };
  for (const Part& p : parts)
    for (const char* state : kStates)
      e.push_back({std::string("interface/") + p.name + "_" + state + p.extension, p.width, p.height, p.bits, p.alpha});
  // A height written as a product is a frame count times a frame height, so 16 * 32 for the coin
  // means 512 rows. Depth alone does not tell the alpha kind: the three 8-bit icons are masks,
  // while the 8-bit cloud JPEG has its alpha in "interface/_anim_cloud.tga".
  const Expected single[] = {
      {"interface/text_panel.jpg", 320, 120, 24, AlphaKind::File},
      {"interface/cursor.tga", 32, 32, 32, AlphaKind::Own},
      {"interface/cursor_wait.tga", 32, 8 * 32, 32, AlphaKind::Own},
      {"interface/icon_sun.tga", 32, 32, 8, AlphaKind::Mask},
      {"interface/icon_moon.tga", 32, 32, 8, AlphaKind::Mask},
      {"interface/icon_star.tga", 32, 32, 8, AlphaKind::Mask},
      {"interface/coin.tga", 32, 16 * 32, 24, AlphaKind::File},
      {"interface/anim_cloud.jpg", 128, 64, 8, AlphaKind::File},
      {"menu/background.jpg", 1024, 768, 24, AlphaKind::None},
      {"fx/caustics.tga", 200, 150, 24, AlphaKind::File},
      {"fx/particles.png", 128, 64, 32, AlphaKind::Own},
      {"fx/wave.png", 64, 64, 32, AlphaKind::Own},
      {"fx/star.png", 24, 24, 32, AlphaKind::Own},
      {"logo/studio.tga", 1024, 768, 32, AlphaKind::Own},
      {"interface/marker_arrow.tga", 32, 32, 32, AlphaKind::Own},
      {"interface/strip_clouds.png", 256, 48, 32, AlphaKind::Own},
      {"interface/float_bubble.png", 64, 64, 32, AlphaKind::Own},
      {"interface/icon_wood.tga", 40, 40, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(single), std::end(single));
  // Numbering starts at 1 and is padded to two digits, so the names run from "logo/sunrise01.jpg"
  // to "logo/sunrise10.jpg". The longest has 18 characters and fits the buffer with its
  // terminator.
  for (int f = 1; f <= 10; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "logo/sunrise%02d.jpg", f);
    e.push_back({name, 1024, 768, 24, AlphaKind::None});
  }
  // Paired by index with frameParts below, so both arrays must keep the same order. For p = 0 and
  // the look "frame_lit" the entry is "interface/frame_lit_left.tga" at 12 by 8; "up" has the same
  // two numbers swapped. Two looks of four parts give eight images.
  const int frameSizes[4][2] = {{12, 8}, {8, 12}, {8, 8}, {24, 24}};  // left, up, centre, corner
  const char* const frameParts[4] = {"left", "up", "center", "corner"};
  for (const char* look : {"frame", "frame_lit"})
    for (int p = 0; p < 4; ++p)
      e.push_back({std::string("interface/") + look + "_" + frameParts[p] + ".tga", frameSizes[p][0], frameSizes[p][1], 32,
                   AlphaKind::Own});
  // The strips of the named animations: frames stacked, own alpha unless told.
  const Expected strips[] = {
      {"anim/hint_arrow.tga", 32, 8 * 32, 32, AlphaKind::Own},    {"anim/medal_bronze.tga", 48, 48, 32, AlphaKind::Own},
      {"anim/medal_silver.tga", 48, 48, 32, AlphaKind::Own},      {"anim/medal_gold.tga", 48, 48, 32, AlphaKind::Own},
      {"anim/build_dust.tga", 64, 6 * 48, 32, AlphaKind::Own},    {"anim/frozen_ice.tga", 96, 48, 32, AlphaKind::Own},
      {"anim/meteor_hit.tga", 96, 8 * 96, 32, AlphaKind::Own},    {"anim/bonus_glow.tga", 64, 4 * 64, 32, AlphaKind::Own},
      {"anim/dust.tga", 48, 3 * 32, 24, AlphaKind::File},         {"anim/sign_yes.tga", 32, 32, 32, AlphaKind::Own},
      {"anim/sign_no.tga", 32, 32, 32, AlphaKind::Own},           {"anim/op_bar.tga", 64, 12, 32, AlphaKind::Own},
      {"anim/op_bar_full.tga", 60, 8, 32, AlphaKind::Own},        {"anim/op_bar_green.tga", 60, 8, 32, AlphaKind::Own},
      {"anim/totem_light.tga", 48, 6 * 64, 32, AlphaKind::Own},   {"anim/book_page.tga", 128, 8 * 96, 32, AlphaKind::Own},
      {"anim/rain_drop.tga", 4, 16, 32, AlphaKind::Own},          {"anim/snow_flake.tga", 12, 12, 32, AlphaKind::Own},
      {"anim/worker1_idle.tga", 32, 4 * 48, 32, AlphaKind::Own},  {"anim/worker2_idle.tga", 32, 4 * 48, 32, AlphaKind::Own},
      {"anim/sawmill_saw.tga", 40, 4 * 40, 32, AlphaKind::Own},   {"anim/sawmill_worker.tga", 32, 4 * 48, 32, AlphaKind::Own},
      {"anim/sawmill_smoke.tga", 32, 6 * 48, 32, AlphaKind::Own}, {"anim/sawmill_fire.tga", 48, 6 * 64, 32, AlphaKind::Own},
      {"anim/sawmill_joy.tga", 64, 4 * 32, 32, AlphaKind::Own},   {"anim/sawmill_logs.tga", 48, 24, 32, AlphaKind::Own},
      {"anim/fire_cold.tga", 48, 64, 32, AlphaKind::Own},         {"anim/fire_small.tga", 48, 6 * 64, 32, AlphaKind::Own},
      {"anim/fire_medium.tga", 48, 6 * 64, 32, AlphaKind::Own},   {"anim/fire_large.tga", 48, 6 * 64, 32, AlphaKind::Own},
      {"anim/fire_dying.tga", 48, 5 * 64, 32, AlphaKind::Own},    {"anim/frozen_worker.tga", 40, 56, 32, AlphaKind::Own},
      {"anim/totem_unlit.tga", 48, 80, 32, AlphaKind::Own},       {"anim/totem_lit.tga", 48, 80, 32, AlphaKind::Own},
      {"anim/totem_glow.tga", 48, 80, 32, AlphaKind::Own},        {"anim/gate_0.tga", 96, 72, 32, AlphaKind::Own},
      {"anim/gate_1.tga", 96, 72, 32, AlphaKind::Own},            {"anim/gate_2.tga", 96, 72, 32, AlphaKind::Own},
      {"anim/gate_opening.tga", 96, 4 * 72, 32, AlphaKind::Own},  {"anim/gate_open.tga", 96, 72, 32, AlphaKind::Own},
      {"anim/bridge_rocks.tga", 96, 72, 32, AlphaKind::Own},      {"anim/bridge_crumble.tga", 96, 4 * 72, 32, AlphaKind::Own},
      {"anim/bridge_settle.tga", 96, 4 * 72, 32, AlphaKind::Own}, {"anim/bridge_passable.tga", 96, 72, 32, AlphaKind::Own},
      {"anim/bridge_dust.tga", 96, 4 * 72, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(strips), std::end(strips));
  // The map objects of the test level, the run-time bonuses and the caustics texture.
  const Expected mapObjects[] = {
      {"anim/map_barn.tga", 128, 112, 32, AlphaKind::Own},   {"anim/map_sawmill.tga", 112, 96, 32, AlphaKind::Own},
      {"anim/map_stone.tga", 40, 32, 32, AlphaKind::Own},    {"anim/map_rock.tga", 48, 36, 32, AlphaKind::Own},
      {"anim/map_lantern.tga", 16, 2 * 32, 32, AlphaKind::Own},
      {"anim/map_diamond.tga", 32, 4 * 32, 32, AlphaKind::Own},
      {"anim/map_diamond_small.tga", 20, 4 * 20, 32, AlphaKind::Own},
      {"anim/map_chest.tga", 44, 36, 32, AlphaKind::Own},    {"fx/caustic.png", 128, 128, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(mapObjects), std::end(mapObjects));
  // The buildings' state looks, their layers and the building place.
  const Expected buildings[] = {
      {"anim/bld_watertower.tga", 80, 120, 32, AlphaKind::Own}, {"anim/bld_water_drops.tga", 16, 4 * 24, 32, AlphaKind::Own},
      {"anim/bld_hay.tga", 48, 24, 32, AlphaKind::Own},         {"anim/place_ground.tga", 96, 64, 32, AlphaKind::Own},
      {"anim/place_stakes.tga", 96, 64, 32, AlphaKind::Own},    {"anim/place_sign.tga", 32, 40, 32, AlphaKind::Own},
      {"anim/place_shadow.tga", 100, 40, 32, AlphaKind::Own},   {"anim/icon_broken.tga", 24, 24, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(buildings), std::end(buildings));
  // The sizes repeat those of the intact pictures listed above: map_barn, map_sawmill and
  // bld_watertower. When one of those pictures changes size, check its row here too. Three kinds
  // with four looks make twelve images, such as "anim/bld_barn_site.tga" at 128 by 112.
  const struct {
    const char* kind;
    int w, h;
  } kinds[] = {{"barn", 128, 112}, {"sawmill", 112, 96}, {"watertower", 80, 120}};
  for (const auto& k : kinds) {
    for (const char* look : {"broken", "site", "fire", "upgrade"})
      e.push_back({std::string("anim/bld_") + k.kind + "_" + look + ".tga", k.w, k.h, 32, AlphaKind::Own});
  }
  // Capitals count, because the file-list test compares names byte by byte: "anim/res_CowMilk.tga"
  // and "anim/res_cowmilk.tga" would be two different files.
  for (const char* resource : {"Worker", "Water", "Wood", "Stone", "Grain", "Cotton", "CowMilk", "Honey",
                               "MagicCrystals", "Herbs", "Clothes", "Fur"})
    e.push_back({std::string("anim/res_") + resource + ".tga", 24, 24, 32, AlphaKind::Own});
  // The in-level interface: the bar, the task pads and icons, the clock plate and edges, the
  // buttons, the build menu's pictures, and the markers over map objects.
  const Expected interfaceParts[] = {
      {"interface/hud_slab.tga", 64, 48, 32, AlphaKind::Own},       {"interface/hud_corner.tga", 16, 48, 32, AlphaKind::Own},
      {"interface/task_pad.tga", 180, 212, 32, AlphaKind::Own},     {"interface/task_pad_head.tga", 24, 212, 32, AlphaKind::Own},
      {"interface/task_dot_red.tga", 14, 14, 32, AlphaKind::Own},   {"interface/task_dot_green.tga", 14, 14, 32, AlphaKind::Own},
      {"interface/task_dot_empty.tga", 18, 18, 32, AlphaKind::Own}, {"interface/hud_clock.tga", 200, 76, 32, AlphaKind::Own},
      {"interface/hud_edge_corner.tga", 24, 24, 32, AlphaKind::Own}, {"interface/hud_edge_h.tga", 32, 6, 32, AlphaKind::Own},
      {"interface/hud_edge_v.tga", 6, 32, 32, AlphaKind::Own},      {"interface/hud_start_banner.tga", 400, 52, 32, AlphaKind::Own},
      {"interface/build_disabled.tga", 80, 72, 32, AlphaKind::Own}, {"interface/build_marker.tga", 40, 40, 32, AlphaKind::Own},
      {"interface/build_glow.tga", 128, 56, 32, AlphaKind::Own},    {"anim/up_star.tga", 14, 14, 32, AlphaKind::Own},
      {"anim/up_button_glow.tga", 28, 28, 32, AlphaKind::Own},      {"anim/barn_head.tga", 16, 16, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(interfaceParts), std::end(interfaceParts));
  // The same twelve resource names as in the "anim/res_" loop, here at 32 by 32 instead of 24 by
  // 24. A new resource that has both pictures must be added to both loops.
  for (const char* resource : {"Worker", "Water", "Wood", "Stone", "Grain", "Cotton", "CowMilk", "Honey",
                               "MagicCrystals", "Herbs", "Clothes", "Fur"})
    e.push_back({std::string("interface/hud_res_") + resource + ".tga", 32, 32, 32, AlphaKind::Own});
  for (const char* task : {"collect", "repair", "build", "pick", "remove", "fire", "baloon", "sledge", "warm", "ship"})
    e.push_back({std::string("interface/task_") + task + ".tga", 32, 32, 32, AlphaKind::Own});
  // Five buttons in four states, 20 images. Unlike the parts at the top, they carry their alpha in
  // the pixels, so they add no alpha images to the folder.
  for (const char* state : kStates) {
    // The suffix brings its own underscore and extension, so the names below end without either:
    // "interface/build_up" with the state "active" gives "interface/build_up_active.tga".
    const std::string s = std::string("_") + state + ".tga";
    e.push_back({"interface/hud_menu" + s, 104, 34, 32, AlphaKind::Own});
    e.push_back({"interface/build_buy" + s, 96, 30, 32, AlphaKind::Own});
    e.push_back({"interface/build_up" + s, 32, 22, 32, AlphaKind::Own});
    e.push_back({"interface/build_down" + s, 32, 22, 32, AlphaKind::Own});
    e.push_back({"interface/build_close" + s, 28, 28, 32, AlphaKind::Own});
  }
  // These names use inner capitals where the pictures of the buildings themselves do not:
  // "interface/build_goatFarm.tga" stands beside "anim/bld_goatfarm.tga". One spelling cannot be
  // generated from the other without changing case.
  for (const char* kind : {"sawMill", "waterTower", "quarry", "beeGarden", "cottonFarm", "grainFarm", "cowFarm", "factory",
                           "weavery", "goatFarm", "sheepFarm"})
    e.push_back({std::string("interface/build_") + kind + ".tga", 80, 72, 32, AlphaKind::Own});
  // Pressed looks are spelled out as separate names, since the three base looks do not follow the
  // four-state scheme of kStates.
  for (const char* look : {"up_button", "up_button_press", "up_button_ready", "up_button_ready_press", "up_button_locked",
                           "up_button_locked_press"})
    e.push_back({std::string("anim/") + look + ".tga", 28, 28, 32, AlphaKind::Own});
  // Each status has two pictures of different shape, a narrow one of 12 by 64 and a square one of
  // 56 by 56, so the loop adds six images.
  for (const char* status : {"free", "wait", "refused"}) {
    e.push_back({std::string("anim/focus_") + status + ".tga", 12, 64, 32, AlphaKind::Own});
    e.push_back({std::string("anim/focus_small_") + status + ".tga", 56, 56, 32, AlphaKind::Own});
  }
  // The sample lessons: their grounds, the quarry's looks and chips, the piles and the bundles.
  const Expected lessons[] = {
      {"anim/lesson1_ground.png", 1024, 768, 24, AlphaKind::None},
      {"anim/lesson2_ground.png", 1024, 768, 24, AlphaKind::None},
      {"anim/lesson4_ground.png", 1024, 768, 24, AlphaKind::None},
      {"anim/quarry_chips.tga", 32, 4 * 32, 32, AlphaKind::Own},   {"anim/pile_wood.tga", 48, 36, 32, AlphaKind::Own},
      {"anim/pile_stone.tga", 44, 34, 32, AlphaKind::Own},        {"anim/pile_water.tga", 36, 40, 32, AlphaKind::Own},
      {"anim/pile_honey.tga", 32, 32, 32, AlphaKind::Own},        {"anim/bld_beegarden.tga", 112, 88, 32, AlphaKind::Own},
      {"anim/bld_beegarden_broken.tga", 112, 88, 32, AlphaKind::Own},
      {"anim/bundle_wood.tga", 52, 40, 32, AlphaKind::Own},       {"anim/bundle_stone.tga", 48, 40, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(lessons), std::end(lessons));
  // The empty look yields the plain name "anim/bld_quarry.tga"; the other suffixes carry their own
  // underscore. The same device is used for the buildings further down.
  for (const char* look : {"", "_broken", "_site", "_fire", "_upgrade"})
    e.push_back({std::string("anim/bld_quarry") + look + ".tga", 112, 96, 32, AlphaKind::Own});
  // The animals: strips of their frames stacked from top to bottom.
  const Expected creatures[] = {
      {"anim/creature_rabbit_idle.tga", 28, 2 * 24, 32, AlphaKind::Own},
      {"anim/creature_rabbit_action.tga", 28, 3 * 24, 32, AlphaKind::Own},
      {"anim/creature_rabbit_walk.tga", 28, 4 * 24, 32, AlphaKind::Own},
      {"anim/creature_dog_idle.tga", 40, 2 * 32, 32, AlphaKind::Own},
      {"anim/creature_dog_walk.tga", 40, 4 * 32, 32, AlphaKind::Own},
      {"anim/creature_dog_bite.tga", 40, 2 * 32, 32, AlphaKind::Own},
      {"anim/creature_boar_idle.tga", 48, 2 * 36, 32, AlphaKind::Own},
      {"anim/creature_boar_action.tga", 48, 4 * 36, 32, AlphaKind::Own},
      {"anim/creature_goat_idle.tga", 40, 2 * 36, 32, AlphaKind::Own},
      {"anim/creature_goat_graze.tga", 40, 4 * 36, 32, AlphaKind::Own},
      {"anim/creature_goat_chew.tga", 40, 2 * 36, 32, AlphaKind::Own},
      {"anim/creature_goat_walk.tga", 40, 4 * 36, 32, AlphaKind::Own},
      {"anim/creature_snake_rest.tga", 40, 40, 32, AlphaKind::Own},
      {"anim/creature_penguin_idle.tga", 28, 2 * 36, 32, AlphaKind::Own},
      {"anim/creature_penguin_action.tga", 28, 4 * 36, 32, AlphaKind::Own},
      {"anim/creature_penguin_slide.tga", 28, 36, 32, AlphaKind::Own},
      {"anim/bonus_chest_appear.tga", 44, 4 * 36, 32, AlphaKind::Own},
      {"anim/bonus_chest_open.tga", 44, 4 * 36, 32, AlphaKind::Own},
      {"anim/bonus_chest_open_fast.tga", 44, 4 * 36, 32, AlphaKind::Own},
      {"anim/bonus_chest_open_slow.tga", 44, 4 * 36, 32, AlphaKind::Own},
      {"anim/bonus_chest_opened.tga", 44, 36, 32, AlphaKind::Own},
      {"anim/bonus_sign_post.tga", 24, 40, 32, AlphaKind::Own},
      {"anim/bonus_sign_board.tga", 32, 24, 32, AlphaKind::Own},
      {"anim/bonus_treasure_box.tga", 40, 28, 32, AlphaKind::Own},
      {"anim/bonus_treasure_lid.tga", 40, 20, 32, AlphaKind::Own},
      {"anim/bonus_treasure_glow.tga", 48, 48, 32, AlphaKind::Own},
      {"anim/bonus_wasp.tga", 10, 2 * 10, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(creatures), std::end(creatures));
  const Expected quest[] = {
      {"anim/quest_well.tga", 48, 40, 32, AlphaKind::Own},
      {"anim/quest_well_water.tga", 48, 40, 32, AlphaKind::Own},
      {"anim/quest_well_rim.tga", 48, 40, 32, AlphaKind::Own},
      {"anim/quest_shop_idle.tga", 56, 48, 32, AlphaKind::Own},
      {"anim/quest_shop_wave.tga", 56, 4 * 48, 32, AlphaKind::Own},
      {"anim/quest_shop_coin.tga", 56, 4 * 48, 32, AlphaKind::Own},
      {"anim/quest_lava.tga", 56, 4 * 36, 32, AlphaKind::Own},
      {"anim/quest_lava_quench.tga", 56, 4 * 48, 32, AlphaKind::Own},
      {"anim/quest_shaman_idle.tga", 40, 2 * 56, 32, AlphaKind::Own},
      {"anim/quest_shaman_action.tga", 40, 4 * 56, 32, AlphaKind::Own},
      {"anim/lesson3_ground.png", 1024, 768, 24, AlphaKind::None},
  };
  e.insert(e.end(), std::begin(quest), std::end(quest));
  // The living scenery: trees, the smoke and its volcano, a pond's glints, a wave.
  const Expected scenery[] = {
      {"anim/scenery_tree.tga", 64, 96, 32, AlphaKind::Own},    {"anim/scenery_pine.tga", 48, 80, 32, AlphaKind::Own},
      {"anim/scenery_smoke.tga", 96, 128, 32, AlphaKind::Own},  {"anim/scenery_volcano.tga", 120, 60, 32, AlphaKind::Own},
      {"anim/scenery_water0.tga", 96, 48, 32, AlphaKind::Own},  {"anim/scenery_water1.tga", 96, 48, 32, AlphaKind::Own},
      {"anim/scenery_water2.tga", 96, 48, 32, AlphaKind::Own},  {"anim/scenery_wave.tga", 48, 16, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(scenery), std::end(scenery));
  // One strip for each d from 0 to 7, with four frames of 40 by 40 stacked to 160 rows. The digit
  // is not padded: "anim/creature_snake_crawl0.tga".
  for (int d = 0; d < 8; ++d)
    e.push_back({"anim/creature_snake_crawl" + std::to_string(d) + ".tga", 40, 4 * 40, 32, AlphaKind::Own});
  // The school, the hospital and the staged factory in four looks, the factory's stages and the
  // layers of all three, and the vegetable field's four stages.
  const struct {
    const char* kind;
    int width, height;
  } works[] = {{"school", 120, 104}, {"hospital", 120, 100}, {"factory", 136, 108}};
  // Twelve images of three buildings, with no "_upgrade" look among them.
  // "anim/works_school_broken.tga" must come out at 120 by 104, the size of the intact school.
  for (const auto& w : works)
    for (const char* look : {"", "_broken", "_site", "_fire"})
      e.push_back({std::string("anim/works_") + w.kind + look + ".tga", w.width, w.height, 32, AlphaKind::Own});
  // Stages count from 1 here and have the size of the factory's looks above, 136 by 108.
  for (int stage = 1; stage <= 3; ++stage)
    e.push_back({"anim/works_factory_stage" + std::to_string(stage) + ".tga", 136, 108, 32, AlphaKind::Own});
  // Stages count from 0 here, so 0 to 3 gives four pictures, one more than the factory loop above.
  for (int stage = 0; stage <= 3; ++stage)
    e.push_back({"anim/works_field" + std::to_string(stage) + ".tga", 96, 56, 32, AlphaKind::Own});
  const Expected workLayers[] = {
      {"anim/works_factory_sparks.tga", 24, 4 * 24, 32, AlphaKind::Own},
      {"anim/works_school_bell.tga", 20, 4 * 20, 32, AlphaKind::Own},
      {"anim/works_school_pupil.tga", 20, 4 * 32, 32, AlphaKind::Own},
      {"anim/works_school_pupil_sad.tga", 20, 4 * 32, 32, AlphaKind::Own},
      {"anim/works_hospital_patient.tga", 32, 2 * 16, 32, AlphaKind::Own},
      {"anim/works_hospital_healing.tga", 32, 4 * 32, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(workLayers), std::end(workLayers));
  // The weather and small life: the bolt, the meteor, two birds and the pond's water.
  const Expected weather[] = {
      {"anim/fx_bolt.tga", 48, 4 * 256, 32, AlphaKind::Own},      {"anim/fx_meteor.tga", 28, 28, 32, AlphaKind::Own},
      {"anim/fx_bird_dark.tga", 32, 4 * 24, 32, AlphaKind::Own},  {"anim/fx_bird_light.tga", 32, 4 * 24, 32, AlphaKind::Own},
      {"anim/fx_pond_water.tga", 240, 120, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(weather), std::end(weather));
  // The passages and vehicles.
  const Expected passages[] = {
      {"anim/passage_boat.tga", 56, 4 * 32, 32, AlphaKind::Own},
      {"anim/passage_patch_broken.tga", 64, 32, 32, AlphaKind::Own},
      {"anim/passage_patch.tga", 64, 32, 32, AlphaKind::Own},
      {"anim/passage_cave.tga", 96, 72, 32, AlphaKind::Own},
      {"anim/vehicle_ship0.tga", 96, 80, 32, AlphaKind::Own},
      {"anim/vehicle_ship1.tga", 96, 80, 32, AlphaKind::Own},
      {"anim/vehicle_ship2.tga", 96, 80, 32, AlphaKind::Own},
      {"anim/vehicle_ship3.tga", 96, 80, 32, AlphaKind::Own},
      {"anim/vehicle_ship_departure.tga", 96, 6 * 80, 32, AlphaKind::Own},
      {"anim/vehicle_sledge_departure.tga", 48, 4 * 32, 32, AlphaKind::Own},
      {"anim/vehicle_sledge.tga", 48, 2 * 32, 32, AlphaKind::Own},
      {"anim/vehicle_baloon0.tga", 72, 4 * 112, 32, AlphaKind::Own},
      {"anim/vehicle_baloon1.tga", 72, 4 * 112, 32, AlphaKind::Own},
      {"anim/vehicle_baloon2.tga", 72, 4 * 112, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(passages), std::end(passages));
  // The campaign levels from 9 on: their grounds and the bundle of clothes.
  for (int level = 9; level <= 16; ++level)
    e.push_back({"anim/level" + std::to_string(level) + "_ground.png", 1024, 768, 24, AlphaKind::None});
  e.push_back({"anim/bundle_clothes.tga", 32, 28, 32, AlphaKind::Own});
  // Levels 17 to 20: their grounds, the leopard and the bear, the two farms and their products.
  for (int level = 17; level <= 20; ++level)
    e.push_back({"anim/level" + std::to_string(level) + "_ground.png", 1024, 768, 24, AlphaKind::None});
  // Size and frame count are read from the name instead of from a table. A new animal in this list
  // needs the expressions below extended, because a name that does not begin with "l" is given the
  // bear's frame size.
  for (const char* strip : {"leopard_idle", "leopard_action", "bear_idle", "bear_action"}) {
    const bool cat = strip[0] == 'l';
    // A name containing "idle" has two frames and the rest have four. So "leopard_idle" is 48 by 2
    // * 32 = 64 pixels, and "bear_action" is 56 by 4 * 44 = 176.
    const int frames = std::string(strip).find("idle") != std::string::npos ? 2 : 4;
    e.push_back({std::string("anim/creature_") + strip + ".tga", cat ? 48 : 56, frames * (cat ? 32 : 44), 32, AlphaKind::Own});
  }
  // The fire look of these two farms ends in "_burning", while the other buildings in this list
  // use "_fire". The suffix must match the name the tool writes, so the loops cannot simply be
  // merged.
  for (const char* farm : {"goatfarm", "sheepfarm"})
    for (const char* look : {"", "_broken", "_site", "_burning"})
      e.push_back({std::string("anim/bld_") + farm + look + ".tga", 112, 88, 32, AlphaKind::Own});
  e.push_back({"anim/pile_milk.tga", 32, 32, 32, AlphaKind::Own});
  e.push_back({"anim/pile_fur.tga", 32, 32, 32, AlphaKind::Own});
  // The count runs from 0 to 4 inclusive, which gives five pictures of equal size.
  for (int filled = 0; filled <= 4; ++filled)
    e.push_back({"anim/rock_totem" + std::to_string(filled) + ".tga", 48, 88, 32, AlphaKind::Own});
  // The coast's levels 25 to 27: their grounds, the cotton farm, its bale, the sea light and the
  // crab.
  for (int level = 25; level <= 27; ++level)
    e.push_back({"anim/level" + std::to_string(level) + "_ground.png", 1024, 768, 24, AlphaKind::None});
  // Five looks including "_upgrade", unlike the goat and sheep farms, which have four. All share
  // the 112 by 88 size of the other farms.
  for (const char* look : {"", "_broken", "_site", "_fire", "_upgrade"})
    e.push_back({std::string("anim/bld_cottonfarm") + look + ".tga", 112, 88, 32, AlphaKind::Own});
  e.push_back({"anim/pile_cotton.tga", 32, 32, 32, AlphaKind::Own});
  e.push_back({"anim/fx_sea_light.tga", 480, 120, 32, AlphaKind::Own});
  for (const char* pose : {"idle", "action"})
    e.push_back({std::string("anim/creature_crab_") + pose + ".tga", 48, 2 * 36, 32, AlphaKind::Own});
  // Levels 21 to 24: their grounds, the two farms' four looks and the sack of grain.
  for (int level = 21; level <= 24; ++level)
    e.push_back({"anim/level" + std::to_string(level) + "_ground.png", 1024, 768, 24, AlphaKind::None});
  // Two farms with four looks each, eight images. The suffix here is "_fire", and there is no
  // "_upgrade" picture to expect.
  for (const char* farm : {"grainfarm", "cowfarm"})
    for (const char* look : {"", "_broken", "_site", "_fire"})
      e.push_back({std::string("anim/bld_") + farm + look + ".tga", 112, 88, 32, AlphaKind::Own});
  e.push_back({"anim/pile_grain.tga", 32, 32, 32, AlphaKind::Own});
  // Levels 28 to 30, the end of the coast: their grounds and the weavery's looks.
  for (int level = 28; level <= 30; ++level)
    e.push_back({"anim/level" + std::to_string(level) + "_ground.png", 1024, 768, 24, AlphaKind::None});
  for (const char* look : {"", "_broken", "_fire", "_site", "_upgrade"})
    e.push_back({std::string("anim/bld_weavery") + look + ".tga", 112, 96, 32, AlphaKind::Own});
  // The quest window's three frame styles, the quest dialogs' pictures, the map's sparkle and
  // the statistics window's plate, pads, seals and stars.
  for (const char* style : {"1", "2", "3"}) {
    // The style number goes directly after the part and before the state: style "2" gives
    // "quest/frame_back2.tga" and "quest/frame_close2_active.tga". Each style has four fixed
    // pieces and three close buttons, so the three styles make 21 images.
    const std::string base = std::string("quest/frame_");
    e.push_back({base + "back" + style + ".tga", 600, 440, 32, AlphaKind::Own});
    e.push_back({base + "h" + style + ".tga", 560, 14, 32, AlphaKind::Own});
    e.push_back({base + "v" + style + ".tga", 14, 400, 32, AlphaKind::Own});
    e.push_back({base + "corner" + style + ".tga", 28, 28, 32, AlphaKind::Own});
    // The close button has no "ignore" picture, so this loop lists its states itself; using
    // kStates would expect three files that are not written.
    for (const char* look : {"_normal", "_active", "_press"})
      e.push_back({base + "close" + style + look + ".tga", 32, 32, 32, AlphaKind::Own});
  }
  // The sparkle is the one strip in this table, eight frames of 120 by 120 and so 960 rows. The
  // two halves of the map and the seam share the height of 240.
  const Expected questDialogs[] = {
      {"quest/map_left.tga", 190, 240, 32, AlphaKind::Own},      {"quest/map_right.tga", 190, 240, 32, AlphaKind::Own},
      {"quest/map_seam.tga", 12, 240, 32, AlphaKind::Own},       {"quest/scheme_baloon.tga", 320, 240, 32, AlphaKind::Own},
      {"quest/scheme_sledge.tga", 320, 240, 32, AlphaKind::Own}, {"quest/key1.tga", 96, 96, 32, AlphaKind::Own},
      {"quest/key2.tga", 96, 96, 32, AlphaKind::Own},            {"quest/key3.tga", 96, 96, 32, AlphaKind::Own},
      {"quest/pick.tga", 200, 160, 32, AlphaKind::Own},          {"quest/figure_man.tga", 140, 240, 32, AlphaKind::Own},
      {"quest/figure_shaman.tga", 140, 240, 32, AlphaKind::Own}, {"quest/cloud.tga", 300, 120, 32, AlphaKind::Own},
      {"quest/bridge.tga", 120, 80, 32, AlphaKind::Own},         {"quest/plus.tga", 32, 32, 32, AlphaKind::Own},
      {"quest/equal.tga", 32, 32, 32, AlphaKind::Own},           {"anim/quest_sparkle.tga", 120, 8 * 120, 32, AlphaKind::Own},
      {"interface/stats_back.tga", 500, 600, 32, AlphaKind::Own}, {"interface/stats_pad.tga", 420, 40, 32, AlphaKind::Own},
      {"interface/stats_seal_gold.tga", 110, 110, 32, AlphaKind::Own},
      {"interface/stats_seal_silver.tga", 110, 110, 32, AlphaKind::Own},
      {"interface/stats_star_gold.tga", 48, 48, 32, AlphaKind::Own},
      {"interface/stats_star_silver.tga", 48, 48, 32, AlphaKind::Own},
      {"interface/ach_pad.tga", 300, 90, 32, AlphaKind::Own},
      {"quest/snake1.tga", 140, 120, 32, AlphaKind::Own},        {"quest/snake2.tga", 140, 120, 32, AlphaKind::Own},
      {"quest/grass.tga", 200, 70, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(questDialogs), std::end(questDialogs));
  // The workers' rows of both skins: the walk in eight directions, the others in three facings.
  for (const char* skin : {"worker1", "worker2"}) {
    // One skin has 8 walking strips and 16 rows in 3 facings, 56 files; the two skins together
    // have 112. Each strip is 32 by 4 * 48 = 192 pixels, whatever the action, so a row with
    // another frame count would need an entry of its own.
    const std::string base = std::string("anim/workers/") + skin + "_";
    for (int d = 0; d < 8; ++d) e.push_back({base + "move" + std::to_string(d) + ".tga", 32, 4 * 48, 32, AlphaKind::Own});
    for (const char* row : {"stay", "moveWithWater", "moveWithBag", "dig", "repair", "build", "gather", "axe", "pick",
                            "happy", "happy2", "pour", "talk", "boat", "ill", "putOutFire"})
      for (const char* facing : {"front", "back", "side"})
        e.push_back({base + row + "_" + facing + ".tga", 32, 4 * 48, 32, AlphaKind::Own});
  }
  // The achievement icons.
  for (int i = 0; i < 23; ++i) e.push_back({"anim/ach_icon_" + std::to_string(i) + ".tga", 28, 28, 32, AlphaKind::Own});
  // The story screens: seven comics pages, the win and last pictures, the fire, the logo's layers.
  for (int n = 1; n <= 7; ++n) e.push_back({"menu/comics" + std::to_string(n) + ".jpg", 1024, 768, 24, AlphaKind::None});
  const Expected story[] = {
      {"menu/win.jpg", 1024, 768, 24, AlphaKind::None},           {"menu/last.jpg", 1024, 768, 24, AlphaKind::None},
      {"menu/comics_fire.tga", 96, 128, 32, AlphaKind::Own},      {"menu/game_logo_front.tga", 240, 96, 32, AlphaKind::Own},
      {"menu/game_logo_smoke.tga", 240, 40, 32, AlphaKind::Own},  {"menu/game_logo_clouds.tga", 240, 30, 32, AlphaKind::Own},
  };
  e.insert(e.end(), std::begin(story), std::end(story));
  // The achievements book: the open book, a cell's pad and ornament, the arrows' states.
  e.push_back({"menu/book.jpg", 1024, 768, 24, AlphaKind::None});
  e.push_back({"menu/book_pad.tga", 260, 150, 32, AlphaKind::Own});
  e.push_back({"menu/book_pattern.tga", 200, 24, 32, AlphaKind::Own});
  // Two sides in the same four states as kStates, eight images, for example
  // "menu/book_arrow_left_press.tga".
  for (const char* side : {"left", "right"})
    for (const char* state : {"ignore", "normal", "active", "press"})
      e.push_back({std::string("menu/book_arrow_") + side + "_" + state + ".tga", 72, 56, 32, AlphaKind::Own});
  return e;
}

// Runs the tool once for the whole suite and lets the tests read the same output folder. The tests
// must treat that folder as read-only: a file added or changed by one of them could break the file
// list or the byte comparison in another, depending on the order in which they run. The test that
// needs a second output makes a folder of its own.
class ArtgenOutput : public ::testing::Test {
 protected:
  // No font folder is passed, so the tool gets the data folder as its sole argument. The exit code
  // is stored, not checked here; SetUp turns it into a failure of each test.
  static void SetUpTestSuite() {
    folder_ = new testsupport::TempDir();
    exitCode_ = arttest::runArtgen(folder_->path());
  }
  // The folder is held by a plain pointer, so it must be deleted by hand to run its destructor.
  // Clearing the pointer keeps a later use from reaching the deleted object.
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running. When the tool fails, each test
  // reports the exit code instead of a long list of missing pictures.
  void SetUp() override { ASSERT_EQ(exitCode_, 0); }

  static std::string path(const std::string& relative) { return folder_->file(relative); }
  // Gives the picture with its transparency applied, or an empty vector when the colour image does
  // not decode, which callers must check before indexing. The alpha image is tried for each file;
  // when there is none the pointer is null, and argbPixels turns to the picture's own alpha or
  // palette mask.
  static std::vector<unsigned> pixelsOf(const std::string& relative) {
    auto colour = decodeImage(path(relative));
    auto alpha = decodeImage(arttest::alphaPathOf(path(relative)));
    return colour ? argbPixels(*colour, alpha.get()) : std::vector<unsigned>{};
  }

  static testsupport::TempDir* folder_;
  static int exitCode_;
};

testsupport::TempDir* ArtgenOutput::folder_ = nullptr;
// The starting value is also what runArtgen returns when the tool cannot be run, so a code that
// was never set reads as a failure too.
int ArtgenOutput::exitCode_ = -1;

// Guards against output that depends on the time, on an unseeded random source or on some unstable
// order inside the tool. The second run gets a fresh folder, so nothing left by the first can hide
// a file the tool failed to write again.
TEST_F(ArtgenOutput, SecondRunWritesTheSameBytes) {
  testsupport::TempDir again;
  ASSERT_EQ(arttest::runArtgen(again.path()), 0);
  const auto files = arttest::listFiles(folder_->path());
  // The lists must agree before the loop starts, since it takes names from the first folder and
  // opens them in both.
  ASSERT_EQ(arttest::listFiles(again.path()), files);
  // The contents are compared inside a boolean check, so a difference prints the file's name and
  // not the bytes of two images.
  for (const std::string& f : files)
    EXPECT_TRUE(testsupport::readFile(path(f)) == testsupport::readFile(again.file(f))) << f;
}

// Compares in both directions: a file the tool forgot and a file nobody listed both fail. Sets are
// used because the order of the expected list has no meaning here.
TEST_F(ArtgenOutput, WritesExactlyTheExpectedFiles) {
  std::set<std::string> expected;
  for (const Expected& e : expectedImages()) {
    expected.insert(e.file);
    // The alpha image is expected next to the colour file and always as TGA, so
    // "interface/text_panel.jpg" adds "interface/_text_panel.tga".
    if (e.alpha == AlphaKind::File) expected.insert(arttest::alphaPathOf(e.file));
    // Cutting three characters removes "tga" but keeps the dot: "fonts/menu_Font.tga" becomes
    // "fonts/menu_Font.fh".
    if (e.file.starts_with("fonts/")) expected.insert(e.file.substr(0, e.file.size() - 3) + "fh");
  }
  const auto files = arttest::listFiles(folder_->path());
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), expected);
}

// Reads each listed picture through the engine's own readers and compares depth, size and kind of
// transparency with the entry. The checks on the numbers let the loop go on, so one run can report
// several wrong pictures.
TEST_F(ArtgenOutput, EveryImageDecodesToItsSizeWithItsAlpha) {
  for (const Expected& e : expectedImages()) {
    SCOPED_TRACE(e.file);
    auto image = decodeImage(path(e.file));
    // A picture that does not decode ends the whole test, because the lines below use the pointer.
    // Entries after it are not looked at until it decodes again.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBitsPerPixel(), e.bits);
    // Fonts are listed with a width of 0 and skip this block. Their alpha image is still held to
    // the size of the decoded picture further down.
    if (e.width > 0) {
      EXPECT_EQ(image->GetWidth(), e.width);
      EXPECT_EQ(image->GetHeight(), e.height);
    }
    auto alpha = decodeImage(arttest::alphaPathOf(path(e.file)));
    // Tests both directions: a File entry without its alpha image fails, and so does a stray alpha
    // image beside a picture of another kind, which argbPixels would prefer over the picture's own
    // alpha.
    EXPECT_EQ(alpha != nullptr, e.alpha == AlphaKind::File);
    if (alpha) {
      // An alpha image holds one 8-bit value for each pixel of the picture it belongs to, so its
      // size is compared with the decoded colour image. That also covers the fonts, which have no
      // listed size.
      EXPECT_EQ(alpha->GetBitsPerPixel(), 8);
      EXPECT_EQ(alpha->GetWidth(), image->GetWidth());
      EXPECT_EQ(alpha->GetHeight(), image->GetHeight());
    }
    // Without an alpha image, a palette with black in use makes the sprite a mask.
    if (e.alpha != AlphaKind::File) {
      // Mask entries must have black in use, and Own and None entries must not report it. For a
      // None picture such a report would send argbPixels to its mask branch and could cut holes
      // into a picture meant to be opaque. File entries are left out because their alpha image is
      // chosen first.
      EXPECT_EQ(image->PaletteHasBlack(), e.alpha == AlphaKind::Mask);
    }
  }
}

// The raw file variant: "tga type/bits/rows", "png colour type", "jpg components".
std::string variantOf(const std::string& path) {
  const std::string b = testsupport::readFile(path);
  // Reading past the end gives 0, so a short file yields an odd variant name instead of an invalid
  // access. The cast keeps bytes from 128 up positive where char is signed.
  auto byte = [&b](size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0; };
  // For TGA, byte 2 is the image type (1 palette, 2 true colour, 3 grey), byte 16 the bits per
  // pixel, and bit 0x20 of byte 17 says that rows run from the top down. For PNG, byte 25 is the
  // colour type: 8 signature bytes, 8 of chunk length and name, 4 each for width and height and 1
  // for the bit depth come before it. For JPEG, marker, length, precision, height and width take 2
  // + 2 + 1 + 2 + 2 = 9 bytes before the component count.
  char text[48];
  if (path.ends_with(".tga"))
    std::snprintf(text, sizeof text, "tga %d/%d/%s", byte(2), byte(16), byte(17) & 0x20 ? "down" : "up");
  else if (path.ends_with(".png"))
    std::snprintf(text, sizeof text, "png %d", byte(25));
  else  // the component count of the baseline frame header
    std::snprintf(text, sizeof text, "jpg %d", byte(b.find("\xFF\xC0") + 9));
  return text;
}

// Makes sure the generated art exercises the different decoding paths of the readers. Alpha images
// count as well, since they are listed like other files. The check runs one way: each wanted
// variant must occur somewhere, while a variant not named here does not fail the test.
TEST_F(ArtgenOutput, CoversEveryFileVariantTheReadersTake) {
  std::set<std::string> variants;
  // Metrics files are left out because they are not images, and variantOf would treat their
  // extension as a JPEG.
  for (const std::string& f : arttest::listFiles(folder_->path()))
    if (!f.ends_with(".fh")) variants.insert(variantOf(path(f)));
  for (const char* wanted : {"tga 1/8/up", "tga 1/8/down", "tga 2/24/up", "tga 2/24/down", "tga 2/32/up",
                             "tga 2/32/down", "tga 3/8/up", "png 2", "png 3", "png 6", "jpg 1", "jpg 3"})
    EXPECT_TRUE(variants.count(wanted)) << wanted;
}

// The vector does not know its row length, so the caller must pass the picture's true width and a
// point inside it. At width 176 the point (88, 20) is index 20 * 176 + 88 = 3608. The shift leaves
// the top byte of 0xAARRGGBB, a value from 0 to 255.
unsigned alphaAt(const std::vector<unsigned>& p, int width, int x, int y) { return p[y * width + x] >> 24; }

// Samples single pixels to show that each source of transparency reaches the final picture: alpha
// images for the button and the text panel, own alpha for the cursor and the switch, the palette
// mask for the sun icon, and no alpha at all for the background.
TEST_F(ArtgenOutput, TransparencyComesFromAlphaFilesOwnAlphaAndPaletteMasks) {
  struct Probe {
    const char* file;
    int width, x, y;
    bool opaque;
  };
  // The results must be exactly 255 or 0, so a probe belongs well inside a shape or clearly
  // outside it, not on a soft edge. The width repeats the one in expectedImages, because alphaAt
  // needs it. The background is probed at its corner, where other pictures are transparent but
  // this one must stay opaque.
  const Probe probes[] = {
      {"interface/button_normal.tga", 176, 88, 20, true},  {"interface/button_normal.tga", 176, 0, 0, false},
      {"interface/cursor.tga", 32, 7, 3, true},            {"interface/cursor.tga", 32, 31, 0, false},
      {"interface/icon_sun.tga", 32, 16, 16, true},        {"interface/icon_sun.tga", 32, 0, 0, false},
      {"interface/switch_on_normal.png", 32, 16, 16, true}, {"interface/switch_on_normal.png", 32, 0, 31, false},
      {"interface/text_panel.jpg", 320, 160, 60, true},     {"interface/text_panel.jpg", 320, 0, 0, false},
      {"menu/background.jpg", 1024, 0, 0, true},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::string(p.file) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
    auto pixels = pixelsOf(p.file);
    // Stops before alphaAt can index an empty vector when the picture did not decode.
    ASSERT_FALSE(pixels.empty());
    if (p.opaque)
      EXPECT_EQ(alphaAt(pixels, p.width, p.x, p.y), 255u);
    else
      EXPECT_EQ(alphaAt(pixels, p.width, p.x, p.y), 0u);
  }
}

// A middle part is widened to fit the control, so each of its rows must be one single colour. Then
// stretching or repeating it sideways cannot show a pattern or a seam. Colour and alpha are
// compared together, as the pixels hold both.
TEST_F(ArtgenOutput, MiddlePartsStretchWithoutChangingTheirLook) {
  for (const char* part : {"ie_mid", "edit_mid"})
    for (const char* state : kStates) {
      // The first letter tells the two parts apart: "ie_mid" is a PNG with 44 rows, "edit_mid" a
      // TGA with 32. Another part whose name begins with "i" would be taken for the first kind.
      const std::string file = std::string("interface/") + part + "_" + state + (part[0] == 'i' ? ".png" : ".tga");
      SCOPED_TRACE(file);
      auto pixels = pixelsOf(file);
      // Expects 32 * 44 = 1408 or 32 * 32 = 1024 pixels. This also stops the test on an empty
      // vector, which would otherwise pass the loop below without a single comparison.
      ASSERT_EQ(pixels.size(), 32u * (part[0] == 'i' ? 44 : 32));
      // Each pixel is compared with the first one of its own row, so rows may differ from each
      // other, as in a shaded edge from top to bottom.
      for (size_t row = 0; row < pixels.size() / 32; ++row)
        for (size_t x = 1; x < 32; ++x) ASSERT_EQ(pixels[row * 32 + x], pixels[row * 32]) << "row " << row;
    }
}

// Catches a strip whose frames were all drawn alike, which would have the right size and decode
// without complaint but show no movement.
TEST_F(ArtgenOutput, AnimationStripsHoldDistinctFrames) {
  struct Strip {
    const char* file;
    int frames;
  };
  for (const Strip& s : {Strip{"interface/coin.tga", 16}, Strip{"interface/cursor_wait.tga", 8}}) {
    SCOPED_TRACE(s.file);
    auto pixels = pixelsOf(s.file);
    // Pixels in one frame. Both strips use frames of 32 by 32, so a strip with another frame size
    // cannot be added to the list without changing this value.
    const size_t frame = 32 * 32;
    // The coin must have 16 * 1024 = 16384 pixels and the cursor 8 * 1024 = 8192. The loop below
    // relies on this, since it cuts frames out by offset without checking the end.
    ASSERT_EQ(pixels.size(), frame * s.frames);
    std::set<std::vector<unsigned>> distinct;
    // Frames are stacked from top to bottom and rows are stored one after another, so frame f is
    // the unbroken range starting at f * 1024. The set drops a frame equal to an earlier one.
    for (int f = 0; f < s.frames; ++f)
      distinct.insert(std::vector<unsigned>(pixels.begin() + f * frame, pixels.begin() + (f + 1) * frame));
    // More than half of the frames must differ: at least 9 of 16 for the coin and 5 of 8 for the
    // cursor. The rest may repeat, as frames can in a turning or swinging movement that passes the
    // same position twice.
    EXPECT_GE(distinct.size(), static_cast<size_t>(s.frames / 2 + 1));
  }
}

// Stands outside the fixture because it needs a run of its own with different arguments. The font
// folder is a path inside the fresh temporary folder that the test does not create, and the tool
// must answer with a nonzero exit code.
TEST(Artgen, FailsWhenTheFontsCannotBeRead) {
  testsupport::TempDir folder;
  EXPECT_NE(arttest::runArtgen(folder.path(), folder.file("no-fonts-here")), 0);
}

}  // namespace
