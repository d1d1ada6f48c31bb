/*
 * Checks the bit stream by writing values, comparing the packed bytes, and reading them back in
 * the same order. Reads and writes keep separate positions, so a stream can be read from its start
 * right after it is filled. The later tests cover sign extension and reads that run out of data.
 */
#include "framework/Buffer.h"

#include <gtest/gtest.h>

namespace MossTest {
namespace {

TEST(Buffer, BitsGoInFromTheLowestBitOfEachByte) {
  Moss::Buffer stream;
  stream.WriteBits(0b101, 3);
  stream.WriteBits(0x1F, 5);     // fills the first byte: 11111 101
  stream.WriteLong(0x12345678);  // byte aligned: little-endian
  stream.WriteBit(true);
  stream.WriteByte(0xAB);  // across a byte boundary
  EXPECT_EQ(stream.BitCount(), 8u + 32u + 1u + 8u);
  // The single 1 bit takes bit 0 of the sixth byte, so 0xAB moves up by one: (0xAB << 1) | 1 =
  // 0x157, stored as 0x57 and then 0x01.
  const std::vector<uint8_t> expected{0xFD, 0x78, 0x56, 0x34, 0x12, 0x57, 0x01};
  EXPECT_EQ(stream.Bytes(), expected);

  EXPECT_EQ(stream.ReadUBits(3), 0b101u);
  EXPECT_EQ(stream.ReadUBits(5), 0x1Fu);
  EXPECT_EQ(stream.ReadLong(), 0x12345678u);
  EXPECT_TRUE(stream.ReadBit());
  EXPECT_EQ(stream.ReadByte(), 0xAB);
  EXPECT_TRUE(stream.AtEnd());
}

TEST(Buffer, SignedReadsCopyTheirLastBitUpwards) {
  struct Case {
    uint32_t written;
    int bits;
    int32_t read;
  };
  // Bit number bits - 1 is the sign: 6 in 3 bits is 110 and reads as 6 - 8 = -2, while 3 is 011
  // and stays 3.
  const Case cases[] = {
      {31, 6, 31},          {static_cast<uint32_t>(-31), 6, -31},
      {0b100000, 6, -32},   {7, 3, -1},
      {6, 3, -2},           {3, 3, 3},
      {0x80, 8, -128},      {0x7F, 8, 127},
      {0xFFFFFFFF, 32, -1},
  };
  for (const Case& c : cases) {
    Moss::Buffer stream;
    stream.WriteBits(c.written, c.bits);
    EXPECT_EQ(stream.ReadSBits(c.bits), c.read) << c.written << " in " << c.bits << " bits";
  }
}

TEST(Buffer, ReadingPastTheEndGivesZeroBits) {
  Moss::Buffer stream;
  stream.WriteBits(0b11, 2);
  EXPECT_EQ(stream.ReadUBits(5), 0b11u) << "the missing bits read as 0";
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadLong(), 0u);
  EXPECT_EQ(stream.ReadSBits(6), 0);
  EXPECT_TRUE(stream.ReadBytes(10).empty());

  // A stream loaded from bytes counts its whole last byte.
  Moss::Buffer loaded(std::vector<uint8_t>{0x01});
  EXPECT_EQ(loaded.BitsLeft(), 8u);
  EXPECT_TRUE(loaded.ReadBit());
  EXPECT_FALSE(loaded.AtEnd());
  EXPECT_EQ(loaded.ReadUBits(7), 0u);
  EXPECT_TRUE(loaded.AtEnd());
}

TEST(Buffer, TextsAreALengthAndTheirBytesAndNeverReadPastTheEnd) {
  Moss::Buffer stream;
  stream.WriteBit(false);  // texts at any bit position
  stream.WriteText("Zantik");
  stream.ReadBit();
  EXPECT_EQ(stream.ReadText(), "Zantik");

  // A length that runs past the end gives the bytes that are there.
  Moss::Buffer cut;
  // 40000 is above 32767, so the length must also be taken as unsigned.
  cut.WriteShort(40000);
  cut.WriteBytes(std::vector<uint8_t>{'a', 'b'});
  EXPECT_EQ(cut.ReadText(), "ab");
  EXPECT_TRUE(cut.AtEnd());
}

}  // namespace
}  // namespace MossTest
