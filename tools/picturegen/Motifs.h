#pragma once
// The things Drummelvale's pictures share: its palette, materials (wood, stone, parchment, water),
// and the figures that appear in more than one picture (owl, fairy, pot, coin, sparkles, flames).
#include "tools/picturegen/Canvas.h"

namespace PictureGen {

namespace Palette {
inline const Rgba Night = Col(14, 16, 40);
inline const Rgba Dusk = Col(70, 48, 96);
inline const Rgba Moss = Col(86, 132, 64);
inline const Rgba DeepMoss = Col(34, 62, 40);
inline const Rgba Bark = Col(78, 52, 34);
inline const Rgba DarkBark = Col(40, 26, 18);
inline const Rgba Wood = Col(128, 84, 46);
inline const Rgba Gold = Col(236, 186, 60);
inline const Rgba PaleGold = Col(255, 236, 160);
inline const Rgba Parchment = Col(226, 204, 160);
inline const Rgba Ink = Col(70, 46, 26);
inline const Rgba Water = Col(48, 110, 170);
inline const Rgba FairyGlow = Col(190, 240, 255);
inline const Rgba Ember = Col(255, 150, 40);
}  // namespace Palette

// Materials as shaders (colour by position).
Shader WoodShader(uint32_t seed, Rgba dark, Rgba light, float grainScale = 6,
                  bool vertical = false);
Shader StoneShader(uint32_t seed, Rgba dark, Rgba light, float scale = 14);
Shader ParchmentShader(uint32_t seed);
Shader VerticalGradient(float y0, Rgba top, float y1, Rgba bottom);

// A lit sphere: base colour, a soft highlight toward the upper left and a rim shade.
void Sphere(Canvas& c, float cx, float cy, float r, Rgba base, float spin = 0, Rgba mark = {});
// A framed board of wood with bevelled edges (signs, buttons, panels).
// edge: the depth of the bevelled rim, in pixels.
void WoodBoard(Canvas& c, float x, float y, float w, float h, float radius, uint32_t seed,
               Rgba dark = Palette::DarkBark, Rgba light = Palette::Wood, float edge = 2.5f);
void StoneBoard(Canvas& c, float x, float y, float w, float h, float radius, uint32_t seed);

void Owl(Canvas& c, float cx, float cy, float size, Rgba body = Col(150, 112, 72),
         bool glowEyes = false);
// A fairy facing right or left; wing 0..2 is the wing beat (open, mid, closed).
void Fairy(Canvas& c, float cx, float cy, float size, bool facingRight, int wing,
           bool striking = false);
void Pot(Canvas& c, float cx, float bottom, float w, float h, Rgba glaze, uint32_t seed);
void Coin(Canvas& c, float cx, float cy, float r, float turn /*0..1, 1 = face on*/);
void Mushroom(Canvas& c, float cx, float bottom, float size, Rgba cap, Rgba spots,
              bool bomb = false);
void Bottle(Canvas& c, float cx, float bottom, float w, float h, Rgba liquid);
// A four-pointed twinkle with a glow, additive.
void Twinkle(Canvas& c, float cx, float cy, float r, Rgba colour);
// A flame of height h standing on (cx, baseY); phase 0..1 moves its tongues.
void Flame(Canvas& c, float cx, float baseY, float w, float h, float phase, float brightness = 1);
void Star(Canvas& c, float cx, float cy, float r, int points, float inner, Rgba colour,
          float turn = 0);
void Frog(Canvas& c, float cx, float bottom, float size, Rgba skin, bool mouthOpen);
void Witch(Canvas& c, float cx, float bottom, float size, Rgba robe, float armRaise,
           bool laughing = false);
void Castle(Canvas& c, float cx, float bottom, float size, Rgba wall, Rgba roof, bool windowsLit);
void Bat(Canvas& c, float cx, float cy, float w, float h, float lean, uint32_t seed);

// Night sky with stars above a horizon band.
void NightSky(Canvas& c, Rgba top, Rgba bottom, uint32_t seed, int stars);
void Moon(Canvas& c, float cx, float cy, float r);
// A tree silhouette: trunk at x, crown radius r, drawn in colour.
void TreeSilhouette(Canvas& c, float x, float ground, float height, float r, Rgba colour,
                    uint32_t seed);
// Rolling hills: noise-edged band from y upward by amplitude, filled downward.
void Hills(Canvas& c, float y, float amplitude, float scale, Rgba colour, uint32_t seed);

}  // namespace PictureGen
