/*
 * Holds two constant tables, one of pictures and one of image fonts, and the rule that turns a
 * picture's name into a file path. Nothing here opens a file or keeps changing state, so the
 * tables can be read from anywhere and in any order. A reader walks the picture rows, passes the
 * name through PictureFileName, and divides the sheet's size by its grid to get one cel; the row's
 * Look tells what colour and alpha mean in that picture. The fonts stand apart without sizes,
 * since BakeFont learns a sheet's height only once it has packed the glyphs.
 */
#pragma once
// Every picture the game loads from data/, by the exact name the game asks for, with its size and
// cel grid. The picture generator paints each entry and the data check verifies the files against
// this table, so the two can never drift apart. Where the drawing code fixes a size (source
// rectangles, draw offsets, a 40 x 40 holder cell, 18 x 18 ball cels) the entry follows it; where
// nothing fixes it the note says what the chosen size has to fit.
#include <array>
#include <string>
#include <string_view>

namespace PictureGen {

// Says how a picture's pixels meet what lies behind them. Additive and Glow both hold light and
// differ in the blend they are drawn with, so a picture cannot change from one to the other
// without its drawing call changing too. Being a scoped enum, it does not convert from a number: a
// row with an integer in this place does not compile.
enum class Look {
  // Size does not decide this look: data/mapc covers only 734 x 393, from (26, 74) to (760, 467),
  // and is still opaque because it replaces that whole area of the map. ToRgba8 has an opaque flag
  // that forces alpha to 255, so soft edges left by the painters do not show through.
  Opaque,    // every pixel opaque (backgrounds, full screens)
  // Colour and alpha are independent here, as Canvas keeps colours straight: an edge pixel that is
  // half covered holds the shape's full colour at about half its alpha. Darkening the colour
  // instead would leave a dark fringe around the shape.
  Alpha,     // drawn normally, with transparent and partly transparent pixels
  // Adding can only brighten: a black pixel adds 0 and leaves the background as it was, so dark
  // outlines and drop shadows vanish in such a picture. Overlapping lights sum until the channel
  // is full, for example 200 + 100 stops at 255 in 8 bits, which turns bright spots towards white.
  Additive,  // drawn additively: painted on black / transparent so it only adds light
  // Normal blending takes colour * alpha + background * (1 - alpha). A light of 0.8 at alpha 0.25
  // over a background of 0.4 gives 0.2 + 0.3 = 0.5. Black surroundings with any alpha left would
  // darken the background here, where adding would have hidden them, so their alpha has to be 0.
  Glow,      // a light drawn with normal blending (tinted sparks, flames, motes): painted the same
             // way, colour times alpha being its light, on fully transparent surroundings
};

// One row of the picture table, filled by position, so the order of the fields is part of the
// format. The four integers stand side by side and the compiler cannot tell them apart: swapping
// width and height, or columns and rows, still compiles. A row that stops after height compiles as
// well and leaves the grid at 0 x 0, which breaks any division by it.
struct PictureEntry {
  // A view that does not own its characters; the rows point at string literals, which live as long
  // as the program, and a row built from a temporary string would dangle. The name has to be
  // unique once PictureFileName has run: "data/x" and "data/x.png" would be two rows for one file.
  // Nothing in the table's type checks this.
  std::string_view name;  // as the game asks for it, without extension unless the game gives one
  // Width of the whole sheet in pixels, not of one cel. It has to be a multiple of columns:
  // data/ball is 288 wide with 16 columns, so a cel is 18. With 290 the integer division would
  // still give 18 and leave two stray pixels at the right edge.
  int width;
  // Height of the whole sheet, a multiple of rows in the same way: data/bat has 494 / 13 = 38
  // pixels a row. To make each cel one pixel taller, this number grows by the number of rows, here
  // to 507.
  int height;
  // At least 1, because the cel width is found by dividing by it. Cels count from 0: in
  // data/chainpot, 14 columns of 40, cel 13 is the last one and spans x 520 to 560. Adding a
  // column in front would shift the meaning of all cels after it, such as the falling pose kept
  // there.
  int columns;  // cel grid; 1 x 1 for a single picture
  // At least 1 as well. Rows count from 0 at the top: row 6 of data/bat, the bat at rest, starts
  // at y 6 * 38 = 228 and is the middle one of rows 0 to 12. Where both grid numbers exceed 1, the
  // two axes mean different things, as in data/hpot with swing angles across and pot colours down.
  int rows;
  // Holds for the sheet as a whole, so cels that need different blending have to be separate
  // pictures. That is how data/bombmush and its pulsing data/bombmush_light come to be two rows of
  // the same size, 40 x 36, laid over each other.
  Look look;
  // Free text, empty where the row has nothing to add, but some notes carry positions that tie
  // rows together. The plaque data/load, 320 x 80 centred on (400, 275), has its corner at (240,
  // 235); its groove at x 27, y 40 then lands on (267, 275), just where data/bar is drawn. The
  // groove is 293 - 27 = 266 wide and 56 - 40 = 16 high, the size of the bar, so changing one row
  // means changing the other.
  std::string_view note;
};

// The file the picture is written to, relative to the game folder: names without an extension get
// ".png"; a name that carries its extension ("data/bottleglass.png") is written as it stands.
inline std::string PictureFileName(std::string_view name) {
  // The copy is needed because the ending may be appended, and a view can neither grow nor be
  // returned with characters of its own.
  std::string file(name);
  // Gives npos when the name has no folder, which is the largest value of its type; the test below
  // has to rule that out before comparing positions.
  const auto slash = file.find_last_of('/');
  // The last dot counts, so a name with several dots is judged by its final one.
  const auto dot = file.find_last_of('.');
  // A dot before the last slash belongs to a folder, not to an extension: in "./data/bg0" the dot
  // is at 0 and the slash at 6, so ".png" is still added. In "data/bottleglass.png" the dot at 16
  // follows the slash at 4 and the name stays. Without the npos check a plain "x.png" would count
  // as having its dot before the slash and become "x.png.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) file += ".png";
  // Running the result through the function again changes nothing, since it now has its extension.
  // The path is only built, not looked up on disk.
  return file;
}

using L = Look;
// The array takes its length from the rows, so a new row reaches every loop over the table without
// a count to update. Many sizes depend on neighbours: data/gb_left is 16 wide, data/gb_top adds
// 640 to reach x 656, where data/gb_right starts and fills 144 more up to 800. Likewise the menu
// tree joins at 151 + 112 = 263 and 263 + 275 = 538. The states of one button share one size, so
// that it does not jump when pressed.
inline constexpr PictureEntry kPictures[] = {
    // --- start-up: splash, loading screen, cursors, fade curtain --------------------------------
    {"data/splash0", 480, 240, 1, 1, L::Alpha, "studio sign; drawn centred on black"},
    {"data/splash1", 640, 320, 1, 1, L::Alpha, "title picture; drawn centred on black"},
    {"data/loading", 800, 600, 1, 1, L::Opaque, "loading screen background"},
    {"data/load", 320, 80, 1, 1, L::Alpha,
     "plaque centred on (400, 275); its groove at x 27..293, y 40..56 holds the bar"},
    {"data/bar", 266, 16, 1, 1, L::Alpha, "progress bar drawn from (267, 275), cut by progress"},
    {"data/cpoint", 32, 32, 1, 1, L::Alpha, "pointer cursor, tip at the top-left corner"},
    {"data/cwrite", 32, 32, 1, 1, L::Alpha, "text cursor, beam in the top-left 9 x 18"},
    {"data/copenhand", 32, 32, 1, 1, L::Alpha,
     "open-hand cursor, hot spot (15, 10) on the middle finger"},
    {"data/fadeline", 800, 32, 1, 1, L::Alpha, "soft upper edge of the black curtain"},

    // --- play screen: frame, panel, water --------------------------------------------------------
    {"data/bg0", 648, 600, 1, 1, L::Opaque,
     "Castle; drawn at (8, 0) under the frame, covers x 8..656"},
    {"data/bg1", 648, 600, 1, 1, L::Opaque, "Fairy Lake"},
    {"data/bg2", 648, 600, 1, 1, L::Opaque, "Misty Forest"},
    {"data/bg3", 648, 600, 1, 1, L::Opaque, "Old Tree"},
    {"data/bg4", 648, 600, 1, 1, L::Opaque, "Rocky Forest"},
    {"data/bg5", 648, 600, 1, 1, L::Opaque, "Troll Stone"},
    {"data/bg6", 648, 600, 1, 1, L::Opaque, "Cave River"},
    {"data/bg7", 648, 600, 1, 1, L::Opaque, "Zevir's Cave"},
    {"data/gb_left", 16, 600, 1, 1, L::Alpha, "left frame: top part 0..539, water corner 539..600"},
    {"data/gb_right", 144, 600, 1, 1, L::Alpha,
     "right frame and panel from x 656; water corner (0, 539, 8, 61) drawn apart"},
    {"data/gb_top", 640, 16, 1, 1, L::Alpha, "top frame at (16, 0); caption plate at x 212..428"},
    {"data/gb_topscroll", 216, 12, 1, 1, L::Alpha, "lower lip of the caption plate, at (228, 16)"},
    {"data/goldenwing", 31, 60, 1, 1, L::Alpha, "coin gauge, revealed from the bottom up"},
    {"data/water0", 576, 32, 9, 1, L::Alpha,
     "front water: 9 cels of one 64 x 32 tile, tiling sideways"},
    {"data/water1", 64, 288, 1, 9, L::Alpha, "back water: 9 rows of one 64 x 32 tile"},
    {"data/bh_topright", 152, 36, 4, 1, L::Alpha,
     "key piece, 38 x 36 cels: idle, lit, glow, flash; the five pieces ring the slot at (732, "
     "328)"},
    {"data/bh_left", 136, 45, 4, 1, L::Alpha, "key piece, 34 x 45 cels"},
    {"data/bh_right", 148, 45, 4, 1, L::Alpha, "key piece, 37 x 45 cels"},
    {"data/bh_topleft", 152, 36, 4, 1, L::Alpha, "key piece, 38 x 36 cels"},
    {"data/bh_bottom", 192, 37, 4, 1, L::Alpha, "key piece, 48 x 37 cels"},
    {"data/scroll0", 83, 84, 1, 1, L::Alpha,
     "gauge bars: rows of 12 at x 0 (lengths up to 48, 48, 46, 83, 79, 79, 55); bar 8 runs down at "
     "x 49..83"},
    {"data/scrollbg0", 83, 84, 1, 1, L::Alpha, "the gauge's empty bed at (688, 446)"},
    {"data/textpuff", 48, 44, 1, 1, L::Alpha,
     "white puff under a banner letter, tinted by the puff colour"},

    // --- play screen: balls, bats, chain ball, effects ------------------------------------------
    {"data/ball", 288, 18, 16, 1, L::Alpha, "16 rotation cels of 18 x 18"},
    {"data/strongball", 320, 20, 16, 1, L::Alpha, "16 rotation cels of 20 x 20"},
    {"data/wackyball", 288, 18, 16, 1, L::Alpha, "16 rotation cels of 18 x 18"},
    {"data/ball_prt", 32, 8, 4, 1, L::Alpha, "trail motes"},
    {"data/bat", 128, 494, 1, 13, L::Alpha,
     "13 rows of 128 x 38; row 6 at rest, drawn 8 above the bat's y"},
    {"data/extrabat", 624, 34, 13, 1, L::Alpha, "13 columns of 48 x 34; column 6 at rest"},
    {"data/chainball", 24, 24, 1, 1, L::Alpha, "drawn centred"},
    {"data/chainball_light", 384, 48, 8, 1, L::Additive, "8 flame-light cels of 48 x 48"},
    {"data/stickysmoke", 80, 16, 5, 1, L::Alpha, "5 puff cels"},
    {"data/redglow", 32, 32, 1, 1, L::Additive, "drawn centred on a ball"},
    {"data/blueglow", 34, 34, 1, 1, L::Additive, "drawn centred on a ball"},
    {"data/wackyballprt", 12, 12, 1, 1, L::Additive, "spark"},
    {"data/explosives", 40, 8, 5, 1, L::Alpha, "5 cels of an orbiting charge"},
    {"data/dust", 128, 16, 8, 1, L::Glow, "8 sparkle cels, tinted by the caller"},
    {"data/smallflame", 84, 16, 7, 1, L::Glow, "7 cels of a small flame"},
    {"data/flame", 112, 24, 7, 1, L::Glow, "7 cels of a flame"},
    {"data/gameover", 400, 150, 1, 1, L::Alpha, "hanging sign; chains hook in at x 50 and 350"},
    {"data/gameover_glow", 312, 76, 1, 1, L::Additive,
     "glow of the sign's letters, at (44, 37) on it"},
    {"data/gameover_leftchain", 20, 224, 1, 1, L::Alpha, "chain at (x + 40, y - 220)"},
    {"data/gameover_rightchain", 20, 224, 1, 1, L::Alpha, "chain at (x + 340, y - 220)"},
    {"data/coins_glow", 48, 48, 1, 1, L::Additive, "glow on the panel's coin counter"},
    {"data/owl_glow", 80, 80, 1, 1, L::Additive, "glow on the panel's lives counter"},
    {"data/board_firefly0", 20, 20, 1, 1, L::Additive, "firefly glow"},
    {"data/board_firefly1", 14, 14, 1, 1, L::Additive, "firefly glow"},
    {"data/board_firefly2", 24, 24, 1, 1, L::Additive, "firefly glow"},
    {"data/board_firefly3", 10, 10, 1, 1, L::Additive, "firefly glow"},

    // --- game-complete piles (last level) -------------------------------------------------------
    {"data/pile0", 150, 66, 1, 1, L::Alpha, "treasure pile at (313, 426), spans its reveal points"},
    {"data/pile1", 112, 40, 1, 1, L::Alpha, "at (231, 412)"},
    {"data/pile2", 106, 36, 1, 1, L::Alpha, "at (433, 401)"},
    {"data/pile3", 96, 50, 1, 1, L::Alpha, "at (375, 351)"},
    {"data/pile4", 80, 30, 1, 1, L::Alpha, "at (263, 374)"},
    {"data/pile5", 86, 36, 1, 1, L::Alpha, "at (352, 316)"},
    {"data/pilesmoke0", 16, 16, 1, 1, L::Alpha, "smoke wisp"},
    {"data/pilepart0", 12, 12, 1, 1, L::Additive, "glitter"},

    // --- bonus holders (40 x 40 level cells) ----------------------------------------------------
    {"data/pot0", 144, 82, 4, 2, L::Alpha,
     "36 x 41 cels: 4 pot colours x (standing, falling); stands 1 below the cell bottom"},
    {"data/hpot", 520, 220, 13, 4, L::Alpha,
     "40 x 55 cels: 13 swing angles x 4 pot colours, pivot (19, 6), pot body from y 14"},
    {"data/pot0glow", 40, 60, 1, 1, L::Glow, "glow above a pot, at (-2, -16) from it"},
    {"data/pot0dust", 32, 8, 4, 1, L::Glow, "motes rising from a pot"},
    {"data/fairybubble0", 40, 40, 1, 1, L::Alpha, "bubble with a trapped fairy"},
    {"data/fairybubble0_glow", 40, 40, 1, 1, L::Additive, "its glow, same place"},
    {"data/mush0", 34, 34, 1, 1, L::Alpha, "mushroom"},
    {"data/bombmush", 40, 36, 1, 1, L::Alpha, "bomb mushroom"},
    {"data/bombmush_light", 40, 36, 1, 1, L::Additive, "its pulsing light, same place"},
    {"data/poisonmush0", 36, 34, 1, 1, L::Alpha, "poison mushroom, frame 0"},
    {"data/poisonmush1", 36, 34, 1, 1, L::Alpha, "frame 1"},
    {"data/poisonmush2", 36, 34, 1, 1, L::Alpha, "frame 2"},
    {"data/chainpot", 560, 56, 14, 1, L::Alpha,
     "40 x 56 cels hanging from the cell top: 13 swing angles, cel 13 falling"},
    {"data/chainlamp", 448, 48, 14, 1, L::Alpha,
     "32 x 48 cels: 13 swing angles about (15, 6), flame 22 below it; cel 13 falling"},
    {"data/lamplight0", 48, 48, 1, 1, L::Additive, "lamp and fire light"},
    {"data/lamplight1", 32, 32, 1, 1, L::Additive, "lamp flame light"},
    {"data/bucket", 32, 32, 1, 1, L::Alpha, "bucket"},
    {"data/fire", 192, 40, 6, 1, L::Alpha, "6 cels of 32 x 40 camp fire"},
    {"data/redbottle", 24, 36, 1, 1, L::Alpha, "bottle"},
    {"data/bluebottle", 24, 36, 1, 1, L::Alpha, "bottle"},
    {"data/firebottle", 24, 36, 1, 1, L::Alpha, "bottle"},
    {"data/explosion", 384, 64, 6, 1, L::Additive, "6 cels of 64 x 64"},
    {"data/goodholderprt", 60, 10, 6, 1, L::Alpha, "6 pot shards"},
    {"data/bottleglass.png", 32, 8, 4, 1, L::Alpha,
     "4 glass shards (the game asks with the extension)"},
    {"data/mushprt", 32, 8, 4, 1, L::Alpha, "4 spores"},

    // --- falling bonuses ------------------------------------------------------------------------
    {"data/bonus0", 24, 24, 1, 1, L::Alpha,
     "points; also bonus brick 105 (its cell offset (8, 16))"},
    {"data/bonus1", 24, 24, 1, 1, L::Alpha, "points; bonus brick 106"},
    {"data/bonus2", 24, 24, 1, 1, L::Alpha, "points; bonus brick 107"},
    {"data/bonus3", 80, 20, 4, 1, L::Alpha, "coin, 4 spin cels"},
    {"data/bonus4", 24, 24, 1, 1, L::Alpha, "flame bottle"},
    {"data/bonus5", 28, 28, 1, 1, L::Alpha, "extra life: owl"},
    {"data/bonus6", 28, 28, 1, 1, L::Alpha, "scroll part"},
    {"data/bonus7", 24, 24, 1, 1, L::Alpha, "chain-ball key"},
    {"data/bonus8", 32, 24, 1, 1, L::Alpha, "extra bat left"},
    {"data/bonus9", 32, 24, 1, 1, L::Alpha, "extra bat right"},
    {"data/bonus10", 32, 24, 1, 1, L::Alpha, "two extra bats"},
    {"data/bonus11", 28, 28, 1, 1, L::Alpha, "three balls"},
    {"data/bonus12", 28, 28, 1, 1, L::Alpha, "strong balls"},
    {"data/bonus13", 28, 28, 1, 1, L::Alpha, "fire balls"},
    {"data/bonus14", 64, 24, 4, 1, L::Alpha, "devil drop, 4 cels of 16 x 24"},
    {"data/bonus15", 24, 24, 1, 1, L::Alpha, "fire (no effect)"},
    {"data/bonus16", 24, 24, 1, 1, L::Alpha, "mushroom (no effect)"},
    {"data/bonus17", 24, 24, 1, 1, L::Alpha, "bomb mushroom (no effect)"},
    {"data/bonus18", 120, 24, 5, 1, L::Alpha, "sticky, 5 cels"},
    {"data/bonus19", 24, 24, 1, 1, L::Alpha, "fairy (no effect)"},
    {"data/bonus20", 28, 28, 1, 1, L::Alpha, "fast"},
    {"data/bonus21", 28, 28, 1, 1, L::Alpha, "slow"},
    {"data/bonus22", 144, 24, 6, 1, L::Alpha, "wacky balls, 6 cels (also its own glow)"},
    {"data/bonus23", 144, 24, 6, 1, L::Alpha, "magnetic, 6 cels"},
    {"data/bonus24", 144, 24, 6, 1, L::Alpha, "explosives, 6 cels"},
    {"data/bonus25", 24, 24, 1, 1, L::Alpha, "star (no effect)"},
    {"data/bonus26", 24, 24, 1, 1, L::Alpha, "moon (no effect)"},
    {"data/bonus27", 24, 24, 1, 1, L::Alpha, "leaf (no effect)"},
    {"data/bonus7_0", 24, 24, 1, 1, L::Alpha, "key piece 1 of 5, falling"},
    {"data/bonus7_1", 24, 24, 1, 1, L::Alpha, "key piece 2 of 5"},
    {"data/bonus7_2", 24, 24, 1, 1, L::Alpha, "key piece 3 of 5"},
    {"data/bonus7_3", 24, 24, 1, 1, L::Alpha, "key piece 4 of 5"},
    {"data/bonus7_4", 24, 24, 1, 1, L::Alpha, "key piece 5 of 5"},
    {"data/bonusglow", 48, 48, 1, 1, L::Additive, "good bonus glow, centred on the bonus"},
    {"data/badbonusglow", 48, 48, 1, 1, L::Additive, "bad bonus glow"},
    {"data/1upglow", 56, 56, 1, 1, L::Additive, "extra-life glow"},
    {"data/scrollglow", 56, 56, 1, 1, L::Additive, "scroll-part glow"},
    {"data/bonus0glow", 40, 40, 1, 1, L::Additive, "points glow"},
    {"data/bonus1glow", 40, 40, 1, 1, L::Additive, "points glow"},
    {"data/bonus2glow", 40, 40, 1, 1, L::Additive, "points glow"},
    {"data/bonus14glow", 40, 40, 1, 1, L::Additive, "devil drop glow"},
    {"data/bonusdust", 48, 12, 4, 1, L::Glow, "good trail dust"},
    {"data/badbonusdust", 48, 12, 4, 1, L::Glow, "bad trail dust"},

    // --- fairies, frogs, witches, brick-manager effects -----------------------------------------
    {"data/fairy", 96, 160, 3, 4, L::Alpha,
     "32 x 40 wing cels; rows: left, left striking, right, right striking; drawn at (x - 16, y - "
     "20)"},
    {"data/fairyleft_glow0", 48, 60, 1, 1, L::Additive,
     "front glow facing left, at (x - 24, y - 30)"},
    {"data/fairyleft_glow1", 48, 60, 1, 1, L::Additive, "back glow facing left"},
    {"data/fairyright_glow0", 48, 60, 1, 1, L::Additive, "front glow facing right"},
    {"data/fairyright_glow1", 48, 60, 1, 1, L::Additive, "back glow facing right"},
    {"data/fairyparticle", 30, 10, 3, 1, L::Additive, "3 sparkle cels"},
    {"data/frog", 40, 40, 1, 1, L::Alpha, "mouth closed; mouth centre (20, 29)"},
    {"data/yellow_frog", 40, 40, 1, 1, L::Alpha, "mouth open"},
    {"data/red_frog", 40, 40, 1, 1, L::Alpha, "mouth open"},
    {"data/green_frog", 40, 40, 1, 1, L::Alpha, "mouth open"},
    {"data/witch", 400, 160, 5, 2, L::Alpha, "80 x 80 cels: 5 poses x 2 kinds, drawn at her brick"},
    {"data/witchspark", 224, 64, 7, 2, L::Additive, "32 x 32 cels: 7 x 2 kinds"},
    {"data/witchparticle", 24, 12, 2, 1, L::Additive, "cel = kind"},
    {"data/witchparticlesmall", 12, 6, 2, 1, L::Additive, "cel = kind"},
    {"data/watersplash", 48, 8, 6, 1, L::Alpha, "6 drops"},
    {"data/waterpuff", 256, 32, 8, 1, L::Alpha, "8 cels of a splash"},
    {"data/flying_witch", 192, 72, 2, 1, L::Alpha, "intro witch on a broom, 96 x 72: right, left"},
    {"data/flying_witchglow", 192, 72, 2, 1, L::Additive, "its back glow"},
    {"data/flying_witchglow2", 192, 72, 2, 1, L::Additive, "its front glow"},
    {"data/witchpuff", 96, 24, 4, 1, L::Additive, "4 trail puffs"},
    {"data/bonuspoff", 64, 16, 4, 1, L::Additive, "ring-burst sparks"},
    {"data/fx_key", 64, 64, 1, 1, L::Additive, "flash: key, drawn scaled and centred"},
    {"data/fx_fairy", 64, 64, 1, 1, L::Additive, "flash: fairy"},
    {"data/fx_owl", 64, 80, 1, 1, L::Additive, "flash: owl, standing on its point"},
    {"data/fx_witch", 96, 96, 1, 1, L::Additive, "flash: witch, turned and scaled"},
    {"data/fx_devil", 96, 96, 1, 1, L::Additive, "flash: devil drop"},

    // --- main menu ------------------------------------------------------------------------------
    {"data/mainmenu", 800, 600, 1, 1, L::Opaque, "main menu background"},
    {"data/tree_mid", 275, 600, 1, 1, L::Alpha, "at (263, 0): the tree the button signs hang on"},
    {"data/tree_left", 112, 600, 1, 1, L::Alpha, "at (151, 0)"},
    {"data/tree_right", 112, 600, 1, 1, L::Alpha, "at (538, 0)"},
    {"data/tree_topleft", 260, 200, 1, 1, L::Alpha, "at (0, 0)"},
    {"data/tree_topright", 141, 200, 1, 1, L::Alpha, "at (659, 0)"},
    {"data/playgamebutton", 220, 64, 1, 1, L::Alpha, "centred at y 261"},
    {"data/playgamebuttono", 220, 64, 1, 1, L::Alpha, "pointer over"},
    {"data/playgamebuttonp", 220, 64, 1, 1, L::Alpha, "pressed"},
    {"data/hiscorebutton", 200, 50, 1, 1, L::Alpha, "centred at y 334"},
    {"data/hiscorebuttono", 200, 50, 1, 1, L::Alpha, ""},
    {"data/hiscorebuttonp", 200, 50, 1, 1, L::Alpha, ""},
    {"data/optionsbutton", 200, 50, 1, 1, L::Alpha, "centred at y 390"},
    {"data/optionsbuttono", 200, 50, 1, 1, L::Alpha, ""},
    {"data/optionsbuttonp", 200, 50, 1, 1, L::Alpha, ""},
    {"data/helpbutton", 180, 50, 1, 1, L::Alpha, "centred at y 444"},
    {"data/helpbuttono", 180, 50, 1, 1, L::Alpha, ""},
    {"data/helpbuttonp", 180, 50, 1, 1, L::Alpha, ""},
    {"data/creditsbutton", 110, 44, 1, 1, L::Alpha, "at (197, 510)"},
    {"data/creditsbuttono", 110, 44, 1, 1, L::Alpha, ""},
    {"data/creditsbuttonp", 110, 44, 1, 1, L::Alpha, ""},
    {"data/quitbutton", 100, 40, 1, 1, L::Alpha, "at (509, 518)"},
    {"data/quitbuttono", 100, 40, 1, 1, L::Alpha, ""},
    {"data/quitbuttonp", 100, 40, 1, 1, L::Alpha, ""},
    {"data/firefly0", 24, 24, 1, 1, L::Additive, "menu firefly, front"},
    {"data/firefly1", 16, 16, 1, 1, L::Additive, "menu firefly, front"},
    {"data/firefly2", 12, 12, 1, 1, L::Additive, "menu and map firefly, back"},
    {"data/firefly3", 8, 8, 1, 1, L::Additive, "menu firefly, back"},
    {"data/map_firefly1", 10, 10, 1, 1, L::Additive, "map firefly"},

    // --- world map ------------------------------------------------------------------------------
    {"data/map", 800, 600, 1, 1, L::Opaque,
     "the map, its area (26, 74, 734 x 393) sketched in ink"},
    {"data/mapc", 734, 393, 1, 1, L::Opaque, "the coloured map area, drawn at (26, 74)"},
    {"data/mapoverlay", 420, 80, 1, 1, L::Alpha,
     "title ribbon ends at (182, 0) around the title lines at y 32 (and 64 on the hiscore screen)"},
    {"data/waterpiece0", 160, 32, 1, 1, L::Alpha,
     "at (31, 423): the stream along the area's levels"},
    {"data/waterpiece1", 60, 132, 1, 1, L::Alpha, "at (164, 303)"},
    {"data/waterpiece2", 112, 152, 1, 1, L::Alpha, "at (104, 160)"},
    {"data/waterpiece3", 220, 56, 1, 1, L::Alpha, "at (116, 119)"},
    {"data/waterpiece4", 48, 168, 1, 1, L::Alpha, "at (286, 172)"},
    {"data/waterpiece5", 184, 116, 1, 1, L::Alpha, "at (296, 335)"},
    {"data/waterpiece6", 112, 168, 1, 1, L::Alpha, "at (480, 271)"},
    {"data/waterpiece7", 152, 132, 1, 1, L::Alpha, "at (534, 143)"},
    {"data/mapowl", 36, 40, 1, 1, L::Alpha, "owl at (b - 18, c - 11) of its level place"},
    {"data/mapowllight0", 384, 64, 6, 1, L::Additive, "6 cels of 64 x 64 centred on the owl"},
    {"data/mapowllight1", 288, 48, 6, 1, L::Additive, "6 cels of 48 x 48 centred on the owl"},
    {"data/mapowlglow", 128, 128, 1, 1, L::Additive, "glow over the castle"},
    {"data/dot", 12, 12, 1, 1, L::Alpha, "finished level's dot, drawn centred"},
    {"data/map_castle", 150, 100, 1, 1, L::Alpha, "story page 0 picture at (599, 364)"},
    {"data/map_bat", 130, 90, 1, 1, L::Alpha, "story page 1 picture at (611, 369)"},

    // --- dialog look ----------------------------------------------------------------------------
    {"data/dialog", 354, 426, 1, 1, L::Alpha,
     "frame of the 354 x 426 dialogs (cut in thirds by the framework)"},
    {"data/small_dialog", 351, 274, 1, 1, L::Alpha, "frame of the 351 x 274 dialogs"},
    {"data/big_dialog", 400, 492, 1, 1, L::Alpha, "frame of the player dialog"},
    {"data/huge_dialog", 532, 540, 1, 1, L::Alpha, "frame of the help dialog"},
    {"data/button", 170, 48, 1, 1, L::Alpha, "map and menu text button; four fit along y 528"},
    {"data/buttonp", 170, 48, 1, 1, L::Alpha, "pressed"},
    {"data/small_button", 120, 40, 1, 1, L::Alpha,
     "dialog text button; two fit side by side in 351"},
    {"data/small_buttonp", 120, 40, 1, 1, L::Alpha, "pressed"},
    {"data/big_button", 240, 56, 1, 1, L::Alpha, "in-game menu's first two buttons"},
    {"data/big_buttonp", 240, 56, 1, 1, L::Alpha, "pressed"},
    {"data/slider", 254, 24, 1, 1, L::Alpha, "volume track, fills the options dialog's insets"},
    {"data/sliderthumb", 24, 32, 1, 1, L::Alpha, "volume thumb"},
    {"data/checkbox", 64, 32, 2, 1, L::Alpha, "two 32 x 32 cels: unticked, ticked"},
    {"data/textfield", 252, 48, 1, 1, L::Alpha,
     "under the name field at (50, 122) of a 351-wide dialog"},

    // --- help, tips, credits, hiscore -----------------------------------------------------------
    {"data/help0", 440, 370, 1, 1, L::Alpha, "help page at (38, 84) of the 532 x 540 dialog"},
    {"data/help1", 440, 370, 1, 1, L::Alpha, "help page"},
    {"data/help2", 440, 370, 1, 1, L::Alpha, "help page"},
    {"data/help3", 440, 370, 1, 1, L::Alpha, "help page"},
    {"data/help4", 440, 370, 1, 1, L::Alpha, "help page"},
    {"data/help_bat", 128, 320, 1, 10, L::Alpha, "10 rows of 128 x 32 at (305, 128) on page 0"},
    {"data/help_brick", 320, 32, 5, 1, L::Alpha, "5 cels of 64 x 32 at (403, 313) on page 0"},
    {"data/ighelpdialog", 372, 193, 1, 1, L::Alpha, "frame of the tip dialog"},
    {"data/tiny_button", 90, 30, 1, 1, L::Alpha,
     "tip dialog's Close: its face, 80 x 22, hangs at the top left"},
    {"data/tiny_buttonp", 90, 30, 1, 1, L::Alpha, "pressed"},
    {"data/ighelp0", 330, 88, 1, 1, L::Alpha, "tip: coins; at (20, 49) of the tip dialog"},
    {"data/ighelp1", 330, 88, 1, 1, L::Alpha, "tip: scroll parts"},
    {"data/ighelp2", 330, 88, 1, 1, L::Alpha, "tip: chain-ball key"},
    {"data/ighelp3", 330, 88, 1, 1, L::Alpha, "tip: devil drop"},
    {"data/ighelp4", 330, 88, 1, 1, L::Alpha, "tip: bonus level"},
    {"data/credits_topfade", 300, 30, 1, 1, L::Alpha, "at (26, 68) over the credits window"},
    {"data/credits_bottomfade", 300, 36, 1, 1, L::Alpha, "at (26, 290)"},
    {"data/hiscore", 800, 600, 1, 1, L::Opaque,
     "hiscore screen with two lamp posts (fires at x 26 and 740, y 186)"},
};

// The six image fonts, their descriptors under data/fonts/ and their pictures beside them.
struct FontEntry {
  // Unlike a picture's name, this carries folder and extension in full. BakeFont writes to dataDir
  // + "/fonts/" + the look's name + ".txt", so the part between folder and extension has to equal
  // FontLook::name letter for letter, capitals included.
  std::string_view descriptor;  // e.g. "data/fonts/Score.txt"
  // A bare name with neither folder nor extension, the same word BakeFont puts after "image " in
  // the descriptor. PictureFileName("Score") gives only "Score.png"; the descriptor's folder has
  // to go in front to reach data/fonts/Score.png.
  std::string_view picture;     // the descriptor's "image" line, relative to its folder
};

// Kept by hand beside GameFontLooks, which lists the same names in the same order; a look added
// there needs a row here too, or its files are baked without being listed. No size is recorded
// because it follows from the baking: Map, at 30 pixels, gets a sheet 512 wide, the five smaller
// fonts get 256, and the height is whatever the glyph shelves add up to.
inline constexpr FontEntry kFonts[] = {
    {"data/fonts/Score.txt", "Score"},
    {"data/fonts/Label.txt", "Label"},
    {"data/fonts/Gold.txt", "Gold"},
    {"data/fonts/Button.txt", "Button"},
    {"data/fonts/DialogHead.txt", "DialogHead"},
    {"data/fonts/Map.txt", "Map"},
};

}  // namespace PictureGen
