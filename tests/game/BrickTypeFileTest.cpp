/*
 * Checks the path from the text of a brick type file to a filled table. A scanner splits the text
 * into items, the parser turns them into records or refuses the whole text, the normals are
 * computed from the corners, and BrickManager loads pictures and picks sounds. The first tests
 * pass strings straight to the scanner and the parser; the later ones write a real file with
 * WriteDataFile and load it through a manager whose RecordingHost logs the pictures asked for.
 * TypeLine builds the valid line that several refusal cases spoil in one value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/BrickTypeFile.h"
#include "game/TextScanner.h"
#include "tests/game/BrickFixtures.h"

namespace {

using Moss::BrickType;
using Moss::BrickTypeRecord;

// One plain rectangle type: behaviour flags score hp debris, 4 corners, names, reserved numbers.
std::string TypeLine(int hp, int debrisCount, const std::string& picture = "pic",
                     const std::string& debris = "deb", int flags = 0) {
  // The order of the items is the file format itself, so an item moved here shifts everything read
  // after it. The corners run clockwise on screen from the top left, and the line break lets lines
  // be joined after a type count.
  return "0 " + std::to_string(flags) + " 100 " + std::to_string(hp) + " " +
         std::to_string(debrisCount) + " 4  0 0 40 0 40 20 0 20  " + picture + " " + debris +
         " 0 0 0 0\n";
}

// An item has to fit as a whole: "1.5" and "12abc" are not cut short to 1 and 12. 99999999999 is
// beyond a 32-bit int, and "nan" and "inf" are refused although strtof would take them.
TEST(TextScanner, ReadsAndRefusesItems) {
  struct Case {
    const char* text;
    char kind;  // 'i' int, 'f' float, 's' token
    bool ok;
    // Compared only for accepted numbers; in the other cases the 0 is a filler.
    double value;
  };
  // 255 characters are still accepted; further down, the same name with one more letter makes 256
  // and is refused.
  const std::string longName(255, 'n');
  const Case cases[] = {
      {"  12\n", 'i', true, 12},      {"-3", 'i', true, -3},     {"+4", 'i', true, 4},
      {"1.5", 'i', false, 0},         {"12abc", 'i', false, 0},  {"", 'i', false, 0},
      {"99999999999", 'i', false, 0}, {"-2.5", 'f', true, -2.5}, {"1e3", 'f', true, 1000},
      {"nan", 'f', false, 0},         {"inf", 'f', false, 0},    {"x1", 'f', false, 0},
      {"word", 's', true, 0},         {"   ", 's', false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Moss::TextScanner in(c.text);
    int i = 0;
    float f = 0;
    std::string s;
    const bool ok = c.kind == 'i'   ? in.ReadInt(i)
                    : c.kind == 'f' ? in.ReadFloat(f)
                                    : in.ReadToken(s);
    EXPECT_EQ(ok, c.ok);
    // The scanner is new in each case, so Failed() must be the exact opposite of this one read's
    // result.
    EXPECT_EQ(in.Failed(), !c.ok);
    if (c.ok && c.kind == 'i') {
      EXPECT_EQ(i, c.value);
    }
    if (c.ok && c.kind == 'f') {
      EXPECT_FLOAT_EQ(f, static_cast<float>(c.value));
    }
  }
  const std::string twoNames = longName + " " + longName + "x";
  Moss::TextScanner names(twoNames);
  std::string s;
  EXPECT_TRUE(names.ReadToken(s));
  EXPECT_EQ(s.size(), 255u);
  EXPECT_FALSE(names.ReadToken(s));
  // The first failure sticks: later reads fail too and the message names the first.
  Moss::TextScanner sticky("a 5");
  int n = 0;
  EXPECT_FALSE(sticky.ReadInt(n));
  EXPECT_FALSE(sticky.ReadInt(n));
  // Items are counted from 1, and the message still names item 1 after the second failed read.
  EXPECT_NE(sticky.Error().find("item 1"), std::string::npos);
}

TEST(BrickTypeFile, RefusesFilesThatDoNotFitTheTable) {
  // Seventeen different names, d0 to d16, each with a debris count of 1 so that each one is
  // needed.
  std::string seventeenNames = "17\n";
  for (int i = 0; i < 17; ++i) seventeenNames += TypeLine(1, 1, "p", "d" + std::to_string(i));
  // Seventeen types again, but the names repeat d0 to d3 and the odd types have a debris count of
  // 0. Only d0 and d2 are really needed, so the limit is on different names in use and not on
  // types.
  std::string sharedNames = "17\n";
  for (int i = 0; i < 17; ++i)
    sharedNames += TypeLine(1, i % 2 ? 0 : 1, "p", "d" + std::to_string(i % 4));
  std::string seventeenCorners = "1\n0 0 100 1 1 17";
  // All 17 corners are written out, so the text does not simply run out of numbers.
  for (int i = 0; i < 17; ++i) seventeenCorners += " 0 0";
  seventeenCorners += " p d 0 0 0 0\n";
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  // The far corners and the huge score are well-formed numbers, refused for their range: 1e28 fits
  // a float, and 2147483647 is the largest 32-bit int, to which no further point could be added
  // without overflow.
  const Case cases[] = {
      {"one rectangle", "1\n" + TypeLine(2, 1), true},
      {"no types", "0\n", true},
      {"129 types", "129\n" + TypeLine(1, 0), false},
      {"negative count", "-1\n", false},
      {"0 hit points", "1\n" + TypeLine(0, 0), false},
      {"5 hit points", "1\n" + TypeLine(5, 0), false},
      {"no corners", "1\n0 0 100 1 0 0 p d 0 0 0 0\n", false},
      {"17 corners", seventeenCorners, false},
      {"ends early", "2\n" + TypeLine(1, 0), false},
      {"reserved numbers missing", "1\n0 0 100 1 0 4 0 0 40 0 40 20 0 20 p d 0 0\n", false},
      {"malformed corner", "1\n0 0 100 1 0 4 0 0 40 zero 40 20 0 20 p d 0 0 0 0\n", false},
      {"name too long", "1\n" + TypeLine(1, 0, std::string(256, 'p')), false},
      {"17 debris names", seventeenNames, false},
      {"debris names shared or unused", sharedNames, true},
      {"corner far away", "1\n0 0 100 1 0 3 0 0 1e28 0 0 20 p d 0 0 0 0\n", false},
      {"corner far behind", "1\n0 0 100 1 0 3 0 0 40 0 0 -801 p d 0 0 0 0\n", false},
      {"score 2147483647", "1\n0 0 2147483647 1 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", false},
      {"negative score", "1\n0 0 -5 1 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n", false},
      {"empty file", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BrickTypeRecord> types;
    std::string error;
    EXPECT_EQ(Moss::ParseBrickTypes(c.text, types, error), c.ok) << error;
    // A refusal leaves no half-filled list: "ends early" has one good line before the text runs
    // out, and even that record must be gone.
    if (!c.ok) {
      EXPECT_TRUE(types.empty());
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(BrickTypeFile, TriangleNormalsPointOutOfItsEdgesAndCorners) {
  BrickType t;
  t.VertexCount = 3;
  const float v[3][2] = {{0, 0}, {40, 0}, {20, 30}};  // clockwise on screen
  for (int i = 0; i < 3; ++i) t.Vertices[i][0] = v[i][0], t.Vertices[i][1] = v[i][1];
  Moss::ComputeShapeNormals(t);
  // Edge i runs from corner i to the next one, wrapping round at the end. With y growing downward,
  // edge 0 is the top side, so its outward normal points up: (0, -1).
  EXPECT_FLOAT_EQ(t.EdgeNormals[0][0], 0);
  EXPECT_FLOAT_EQ(t.EdgeNormals[0][1], -1);
  EXPECT_FLOAT_EQ(t.InverseEdgeLengths[0], 1.0f / 40);
  // Edge 1 goes 20 left and 30 down, so its length is the root of 1300, about 36.06.
  EXPECT_FLOAT_EQ(t.InverseEdgeLengths[1], 1.0f / std::sqrt(20.0f * 20 + 30 * 30));
  // The mean of the corners, 60 / 3 and 30 / 3. It lies inside the triangle, so the way from it to
  // a corner points outward.
  const float centreX = 20, centreY = 10;
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const float* n = t.CornerNormals[j];
    EXPECT_NEAR(n[0] * n[0] + n[1] * n[1], 1, 1e-5);
    // The halfway check below would also hold for the opposite direction; this sign rules that one
    // out.
    EXPECT_GT(n[0] * (v[j][0] - centreX) + n[1] * (v[j][1] - centreY), 0);  // out of the corner
    // Adding 2 steps back by one without going negative: corner 0 gives edge 2.
    const int before = (j + 2) % 3;  // the edge arriving at corner j
    const float* a = t.EdgeNormals[before];
    const float* b = t.EdgeNormals[j];
    EXPECT_NEAR(n[0] * a[0] + n[1] * a[1], n[0] * b[0] + n[1] * b[1], 1e-5);  // halfway
  }
}

TEST(BrickTypeFile, LoadsPicturesSharesDebrisAndFreesEverythingOnce) {
  MossTest::RecordingHost host;
  host.Missing = {"never"};
  const std::string text = "4\n" + TypeLine(2, 1, "a", "rock") + TypeLine(1, 3, "b", "rock") +
                           TypeLine(1, 0, "c", "gravel") + TypeLine(1, 1, "d", "sand");
  const std::string prefix = MossTest::WriteDataFile("types", "bricks.tps", text);
  // Replaces the list above now that the prefix is known, since the host is asked for full paths.
  // Both pictures are requested but not delivered, and loading must go on regardless.
  host.Missing = {prefix + "c_0", prefix + "sanddust"};
  const int liveBefore = MossTest::CountedImage::Live();
  {
    // The block ends the manager's life before the last count is taken.
    Moss::BrickManager manager(&host);
    ASSERT_TRUE(manager.LoadBrickTypes(prefix));
    EXPECT_EQ(manager.TypeCount(), 4);
    // One picture per hit point, so type 0 asks for a_0 and a_1, then debris and dust. Type 1
    // reuses rock without a second request, and gravel is not requested at all.
    const std::vector<std::string> expected = {
        prefix + "a_0", prefix + "a_1", prefix + "rock", prefix + "rockdust", prefix + "b_0",
        prefix + "c_0", prefix + "d_0", prefix + "sand", prefix + "sanddust"};
    EXPECT_EQ(host.Loaded, expected);
    const BrickType* types = manager.Types();
    // Both types point to the same pair but only the first is marked as its owner; the mark lets
    // freeing release the pair a single time.
    EXPECT_TRUE(types[0].OwnsDebrisPictures);
    EXPECT_FALSE(types[1].OwnsDebrisPictures);
    EXPECT_EQ(types[1].Debris, types[0].Debris);
    EXPECT_EQ(types[1].Dust, types[0].Dust);
    EXPECT_EQ(types[0].Debris->Columns(), 6);
    EXPECT_EQ(types[0].Dust->Columns(), 6);
    EXPECT_EQ(types[2].Debris, nullptr);       // debris count 0 loads nothing
    EXPECT_EQ(types[2].Pictures[0], nullptr);  // missing picture: the slot stays empty
    EXPECT_NE(types[3].Debris, nullptr);
    EXPECT_EQ(types[3].Dust, nullptr);
    EXPECT_EQ(types[0].HitSound, Moss::Sfx::Hit);
    EXPECT_EQ(types[0].DestroySound, Moss::Sfx::Crack);
    // Nine pictures were requested and two were missing, which leaves 7.
    EXPECT_EQ(MossTest::CountedImage::Live() - liveBefore, 7);
    manager.FreeBrickTypeImages();
    EXPECT_EQ(MossTest::CountedImage::Live(), liveBefore);
    EXPECT_EQ(manager.TypeCount(), 0);
    EXPECT_EQ(manager.Types()[0].VertexCount, 0);
    // The table can be filled again after freeing. The three loads in this block end in three
    // ways: explicit freeing, Clear and the destructor.
    ASSERT_TRUE(manager.LoadBrickTypes(prefix));
    manager.Clear();
    EXPECT_EQ(MossTest::CountedImage::Live(), liveBefore);  // clearing the manager frees them
    ASSERT_TRUE(manager.LoadBrickTypes(prefix));
  }
  EXPECT_EQ(MossTest::CountedImage::Live(), liveBefore);  // the destructor frees them too
}

TEST(BrickTypeFile, FixedPositionsGetTheirPicturesAndSounds) {
  std::string text = "112\n";
  // The lines share behaviour, flags and counts, so the different sounds below cannot come from
  // those.
  for (int i = 0; i < 112; ++i) text += TypeLine(1, 0, "t" + std::to_string(i));
  const std::string prefix = MossTest::WriteDataFile("positions", "bricks.tps", text);
  MossTest::RecordingHost host;
  Moss::BrickManager manager(&host);
  ASSERT_TRUE(manager.LoadBrickTypes(prefix));
  for (int kind = 0; kind < 3; ++kind) {
    // Positions 105 to 107 borrow the host's bonus pictures in order of kind, and the names the
    // file gives for them must not even be requested.
    EXPECT_EQ(manager.Types()[105 + kind].Pictures[0], &host.BonusPictures[kind]);
    for (const std::string& name : host.Loaded)
      EXPECT_NE(name, prefix + "t" + std::to_string(105 + kind) + "_0");
  }
  struct Case {
    int type;
    Moss::Sfx hit, destroy;
  };
  using enum Moss::Sfx;
  // Several entries sit right beside a change, such as 69, 70, 71 or 104, 105, so that a range one
  // position too long or too short shows up.
  const Case cases[] = {{0, Hit, Crack},
                        {9, Hit, Jar},
                        {10, None, None},
                        {11, None, None},
                        {78, None, None},
                        {48, Hit, Troll},
                        {110, Hit, Troll},
                        {49, Hit, Goblin},
                        {111, Hit, Goblin},
                        {50, Wall, Poff5},
                        {59, Wall, Poff5},
                        {69, Wall, Poff5},
                        {70, Wall, WitchSparkPoff},
                        {71, Wall, Poff5},
                        {72, Hit, Crack},
                        {83, Hit, ScoreBrick},
                        {85, Hit, ScoreBrick},
                        {97, Hit, Leaves},
                        {100, Hit, Leaves},
                        {103, Wall, Poff5},
                        {104, Wall, Poff5},
                        {105, Hit, JewelBrick},
                        {107, Hit, JewelBrick},
                        {108, Hit, Crack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(manager.Types()[c.type].HitSound, c.hit);
    EXPECT_EQ(manager.Types()[c.type].DestroySound, c.destroy);
  }
  manager.FreeBrickTypeImages();  // the bonus pictures belong to their own set
  EXPECT_EQ(host.BonusPictures[0].Width(), 0);
}

TEST(BrickTypeFile, MissingOrDamagedFileLeavesAnEmptyTable) {
  MossTest::RecordingHost host;
  Moss::BrickManager manager(&host);
  const std::string good = MossTest::WriteDataFile("good", "bricks.tps", "1\n" + TypeLine(1, 0));
  // A good table comes first, so the empty table after the failed load proves that the old types
  // are gone too.
  ASSERT_TRUE(manager.LoadBrickTypes(good));
  // The count promises 3 types but one follows. Type 0 reads well and type 1 meets the end of the
  // text; types are counted from 0, unlike the scanner's items.
  const std::string bad = MossTest::WriteDataFile("bad", "bricks.tps", "3\n" + TypeLine(1, 0));
  EXPECT_FALSE(manager.LoadBrickTypes(bad));
  EXPECT_EQ(manager.TypeCount(), 0);
  EXPECT_NE(manager.LoadError().find("type 1"), std::string::npos) << manager.LoadError();
  EXPECT_FALSE(manager.LoadBrickTypes(good + "nowhere/"));
  EXPECT_NE(manager.LoadError().find("cannot be opened"), std::string::npos);
}

}  // namespace
