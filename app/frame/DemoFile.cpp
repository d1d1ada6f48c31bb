/*
 * Converts recordings between file bytes and DemoFileContents. ParseDemoFile walks the bytes with
 * a ByteReader that checks every length against what is left, and hands the marker block to
 * ReadMarkers as a span of its own. FormatDemoFile writes the same fields in the same order, so a
 * change to the layout must be made in both. Neither touches the disk.
 */
#include "app/frame/DemoFile.h"

#include <algorithm>

namespace Moss {

namespace {

// Little-endian reads that fail instead of running past the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : mBytes(bytes) {}
  // mPos stays at or below the size, so this cannot wrap. Lengths are compared with it rather than
  // added to mPos, where a huge length could overflow.
  size_t Left() const { return mBytes.size() - mPos; }
  bool Long(uint32_t& value) {
    if (Left() < 4) return false;
    value = 0;
    // Each byte is widened before the shift, so a high byte of 0x80 or more does not run into a
    // sign bit. The bytes 78 56 34 12 give 0x12345678.
    for (int i = 0; i < 4; ++i) value |= uint32_t{mBytes[mPos + i]} << (8 * i);
    mPos += 4;
    return true;
  }
  bool Short(uint16_t& value) {
    if (Left() < 2) return false;
    value = static_cast<uint16_t>(mBytes[mPos] | (mBytes[mPos + 1] << 8));
    mPos += 2;
    return true;
  }
  bool Text(size_t length, std::string& text) {
    if (Left() < length) return false;
    text.assign(reinterpret_cast<const char*>(mBytes.data() + mPos), length);
    mPos += length;
    return true;
  }
  // Unlike the other reads this one shortens the request instead of failing, so a caller that
  // needs the full length checks it first.
  std::span<const uint8_t> Take(size_t length) {
    length = std::min(length, Left());
    const auto part = mBytes.subspan(mPos, length);
    mPos += length;
    return part;
  }

 private:
  std::span<const uint8_t> mBytes;
  size_t mPos = 0;
};

void PutLong(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Text beyond most is cut off, and the length written is that of the cut text, so the two agree.
// 258 bytes under a larger limit start with 02 01.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t most) {
  const size_t length = std::min(text.size(), most);
  out.push_back(static_cast<uint8_t>(length));
  out.push_back(static_cast<uint8_t>(length >> 8));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// A version text from a file goes into a message box: only printable characters.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  }
  return text;
}

// Expects an empty list. It fails when the block ends before the promised count; bytes left after
// the last marker are ignored, as the caller has already stepped past the whole block.
bool ReadMarkers(std::span<const uint8_t> block, std::vector<DemoMarker>& markers) {
  ByteReader reader(block);
  uint32_t count = 0;
  if (!reader.Long(count)) return false;
  // Each marker takes at least six bytes, so the block bounds the count.
  while (markers.size() < count && reader.Left() > 0) {
    uint16_t length = 0;
    DemoMarker marker;
    uint32_t update = 0;
    if (!reader.Short(length) || !reader.Text(length, marker.Name) || !reader.Long(update)) break;
    marker.UpdateCount = static_cast<int32_t>(update);
    markers.push_back(std::move(marker));
  }
  return markers.size() == count;
}

}  // namespace

bool ParseDemoFile(std::span<const uint8_t> bytes, const std::string& productVersion,
                   DemoFileContents& contents, std::string& error) {
  // Cleared first, then filled as the parse goes, so after a failure it may hold part of a file
  // and is not to be used.
  contents = DemoFileContents();
  const auto invalid = [&error] {
    error = kDemoInvalidText;
    return false;
  };
  if (bytes.size() > kDemoMaxFileBytes) return invalid();
  ByteReader reader(bytes);
  uint32_t magic = 0;
  if (!reader.Long(magic) || magic != kDemoMagic) return invalid();
  if (!reader.Long(contents.Version) || !reader.Long(contents.Seed)) return invalid();
  uint16_t length = 0;
  if (!reader.Short(length)) return invalid();
  const size_t counted = std::min<size_t>(length, kDemoMaxVersionText);
  if (!reader.Text(counted, contents.ProductVersion)) return invalid();
  // Compared before the markers are read, so a recording from another version gets its own message
  // even if the rest of its layout differs.
  if (contents.ProductVersion != productVersion) {
    error = "This demo file appears to be for '" + Printable(contents.ProductVersion) + "'";
    return false;
  }
  if (contents.Version >= 2) {
    uint32_t size = 0;
    // A block that takes up all the remaining bytes is refused as well, since the update total and
    // the stream must follow: with 20 bytes left, a size of 20 fails.
    if (!reader.Long(size) || size >= reader.Left()) return invalid();
    if (!ReadMarkers(reader.Take(size), contents.Markers)) return invalid();
  }
  uint32_t total = 0;
  if (!reader.Long(total) || reader.Left() == 0) return invalid();
  contents.UpdateTotal = static_cast<int32_t>(total);
  const auto stream = reader.Take(reader.Left());
  contents.Stream.assign(stream.begin(), stream.end());
  error.clear();
  return true;
}

std::vector<uint8_t> FormatDemoFile(const DemoFileContents& contents) {
  std::vector<uint8_t> out;
  PutLong(out, kDemoMagic);
  PutLong(out, contents.Version);
  PutLong(out, contents.Seed);
  PutText(out, contents.ProductVersion, kDemoMaxVersionText);
  if (contents.Version >= 2) {
    // Built apart because its size goes in front of it. One marker with a three-letter name makes
    // 4 + 2 + 3 + 4 = 13 bytes.
    std::vector<uint8_t> block;
    PutLong(block, static_cast<uint32_t>(contents.Markers.size()));
    for (const DemoMarker& marker : contents.Markers) {
      PutText(block, marker.Name, 0xFFFF);
      PutLong(block, static_cast<uint32_t>(marker.UpdateCount));
    }
    PutLong(out, static_cast<uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
  }
  PutLong(out, static_cast<uint32_t>(contents.UpdateTotal));
  out.insert(out.end(), contents.Stream.begin(), contents.Stream.end());
  return out;
}

}  // namespace Moss
