/*
 * Inspects the Vorbis headers of an Ogg file without decoding sound, and supplies the music source
 * that moves by reopening its file. OggHeadersAreSound splits the file into pages with libogg,
 * sorts them by serial number and passes the third packet of each Vorbis stream to CheckCodebooks.
 * An empty fault string means nothing wrong so far, and the first fault ends the loop.
 * ForwardOnlyOggSource wraps an OggDecoder opened as not seekable.
 */
#include "framework/OggCheck.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/Log.h"
#include "framework/OggDecoder.h"

namespace Moss {
namespace {

constexpr long kReadBytes = 64 * 1024;

// Bits of one packet, read as Vorbis packs them (least significant first); -1 past its end.
class PacketBits {
 public:
  explicit PacketBits(ogg_packet& packet) : mStorage(packet.bytes) {
    oggpack_readinit(&mBits, packet.packet, int(packet.bytes));
  }
  int64_t Read(int bits) { return oggpack_read(&mBits, bits); }
  // Moves past count bits; false when the packet has fewer left.
  bool Skip(int64_t count) {
    // The size is in bytes and the position in bits: a packet of 10 bytes with 56 bits read has 24
    // left, so a count of 25 is refused.
    if (count > mStorage * 8 - oggpack_bits(&mBits)) return false;
    // The count is 64 bits wide but oggpack_adv takes an int, hence small steps: 50 goes as 24, 24
    // and 2.
    for (; count > 0; count -= 24) oggpack_adv(&mBits, int(std::min<int64_t>(count, 24)));
    return true;
  }

 private:
  oggpack_buffer mBits;
  long mStorage;
};

// The width needed to write value itself: 8 takes 4 bits, 7 takes 3, and 0 takes none.
int BitsFor(int64_t value) {
  int bits = 0;
  for (; value > 0; value >>= 1) ++bits;
  return bits;
}

// The values of a lookup of type 1: the largest r with r to the power dimensions <= entries.
int64_t LatticeValues(int64_t entries, int64_t dimensions) {
  // Stops multiplying once the power passes entries. As entries comes from a 24-bit field, the
  // product stays far inside 64 bits.
  const auto fits = [&](int64_t r) {
    int64_t power = 1;
    for (int64_t d = 0; d < dimensions && power <= entries; ++d) power *= r;
    return power <= entries;
  };
  // Only an estimate, since rounding can land just beside a whole number: the cube root of 125 may
  // come out as 4 after truncation. The two loops then settle it exactly, here on 5.
  auto r = int64_t(std::pow(double(entries), 1.0 / double(dimensions)));
  while (r > 0 && !fits(r)) --r;
  while (fits(r + 1)) ++r;
  return r;
}

// The codebooks at the start of a setup header, as libvorbis's codebook reader takes them.
const char* CheckCodebooks(ogg_packet& setup) {
  if (setup.bytes < 7 || setup.packet[0] != 5 || std::memcmp(setup.packet + 1, "vorbis", 6) != 0) {
    return "the third header is no setup header";
  }
  PacketBits bits(setup);
  // Steps over the type byte and the six letters compared above, because the bit reader starts at
  // the front of the packet.
  for (int skip = 0; skip < 7; ++skip) bits.Read(8);
  // Stored less one: 0 stands for one book, 255 for 256.
  const int64_t books = bits.Read(8) + 1;
  for (int64_t book = 0; book < books; ++book) {
    if (bits.Read(24) != 0x564342) return "a codebook is damaged";
    const int64_t dimensions = bits.Read(16), entries = bits.Read(24);
    if (dimensions == 0) return "a codebook has no dimensions";
    if (dimensions < 0 || entries < 0) return "a codebook is cut short";
    const int64_t ordered = bits.Read(1);
    if (ordered == 0) {
      const bool sparse = bits.Read(1) == 1;
      for (int64_t e = 0; e < entries; ++e) {
        // In a sparse book each entry has a flag bit, and only used ones carry a 5-bit length.
        // Four entries with two in use take 14 bits, against 20 when not sparse.
        const int64_t used = sparse ? bits.Read(1) : 1;
        if (used < 0 || (used == 1 && bits.Read(5) < 0)) return "a codebook is cut short";
      }
    } else {
      bits.Read(5);
      for (int64_t e = 0; e < entries;) {
        // The field narrows as entries are used up: with 8 left it has 4 bits, and after a run of
        // 5 the remaining 3 need only 2. A run of 0 makes no headway but still uses bits, so the
        // loop ends with the packet at the latest.
        const int64_t run = bits.Read(BitsFor(entries - e));
        if (run < 0 || run > entries - e) return "a codebook is damaged";
        e += run;
      }
    }
    const int64_t lookup = bits.Read(4);
    if (lookup == 1 || lookup == 2) {
      // Only the room these fields take matters here; their values are dropped.
      bits.Read(32);
      bits.Read(32);
      const int64_t valueBits = bits.Read(4) + 1;
      bits.Read(1);
      // Type 1 shares one short list among all entries, type 2 stores a value for each dimension
      // of each entry. With 81 entries of 4 dimensions that is 3 values against 324.
      const int64_t values = lookup == 1 ? LatticeValues(entries, dimensions) : entries * dimensions;
      if (!bits.Skip(values * valueBits)) return "a codebook is cut short";
    } else if (lookup != 0) {
      return "a codebook is damaged";
    }
  }
  return "";
}

// The headers of one logical stream, gathered as its pages arrive.
struct StreamHeaders {
  int serial = 0;
  int packets = 0;  // header packets seen, 3 once the setup header is checked
  // Assumed until the first packet shows otherwise; once false, further pages of the stream are
  // passed over.
  bool vorbis = true;
  // Holds pointers to libogg's heap memory and has no destructor. The vector may copy it when it
  // grows, but it must be cleared just once, at the end.
  ogg_stream_state stream;
};

}  // namespace

bool OggHeadersAreSound(const std::string& path, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    problem = "cannot be opened";
    return false;
  }
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::vector<StreamHeaders> streams;
  const char* fault = "";
  while (*fault == '\0') {
    ogg_page page;
    const int found = ogg_sync_pageout(&sync, &page);
    // No whole page is buffered yet, so more of the file is fed in and the search repeated. The
    // end of the file leaves the loop with fault still empty.
    if (found == 0) {
      char* buffer = ogg_sync_buffer(&sync, kReadBytes);
      const size_t got = buffer ? std::fread(buffer, 1, kReadBytes, file) : 0;
      if (got == 0) break;
      ogg_sync_wrote(&sync, long(got));
      continue;
    }
    if (found < 0) continue;  // bytes between pages: libvorbisfile skips them too
    const int serial = ogg_page_serialno(&page);
    auto s = std::find_if(streams.begin(), streams.end(),
                          [serial](const StreamHeaders& h) { return h.serial == serial; });
    if (ogg_page_bos(&page)) {
      if (s == streams.end()) {
        if (streams.size() == 64) {
          fault = "holds too many streams";
          break;
        }
        s = streams.insert(streams.end(), StreamHeaders{serial, 0, true, {}});
        ogg_stream_init(&s->stream, serial);
      } else {
        ogg_stream_reset_serialno(&s->stream, serial);  // a chained stream with the same number
        // Counting starts again, so the headers of the new chained part are checked as well.
        s->packets = 0;
        s->vorbis = true;
      }
    }
    // Also passes over pages of a stream whose first page was never met, and the audio pages after
    // the setup header.
    if (s == streams.end() || !s->vorbis || s->packets == 3) continue;
    ogg_stream_pagein(&s->stream, &page);
    ogg_packet packet;
    // Stops at three because audio packets may follow on the same page. A header that continues on
    // a later page is picked up when that page arrives.
    while (s->packets < 3 && ogg_stream_packetout(&s->stream, &packet) == 1) {
      ++s->packets;
      if (s->packets == 1) {
        s->vorbis = packet.bytes >= 7 && packet.packet[0] == 1 &&
                    std::memcmp(packet.packet + 1, "vorbis", 6) == 0;
        if (!s->vorbis) break;
      } else if (s->packets == 3) {
        fault = CheckCodebooks(packet);
      }
    }
  }
  // Every way out of the loop leads here, so the file and libogg's buffers are released after a
  // fault too.
  std::fclose(file);
  for (StreamHeaders& s : streams) ogg_stream_clear(&s.stream);
  ogg_sync_clear(&sync);
  problem = fault;
  return problem.empty();
}

std::unique_ptr<ForwardOnlyOggSource> ForwardOnlyOggSource::Open(const std::string& path) {
  std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(path, false);
  if (!decoder) return nullptr;
  std::unique_ptr<ForwardOnlyOggSource> source(new ForwardOnlyOggSource());
  source->mPath = path;
  // Kept apart from the decoder so that they still answer when it is gone, and so that SeekFrame
  // can compare the reopened file with them.
  source->mChannels = decoder->Channels();
  source->mRate = decoder->SampleRate();
  source->mDecoder = std::move(decoder);
  return source;
}

ForwardOnlyOggSource::~ForwardOnlyOggSource() = default;

// The decoder is null after a SeekFrame that could not reopen the file or found another layout;
// reads then give -1 until a later seek succeeds.
long ForwardOnlyOggSource::Read(int16_t* out, long frames) {
  return mDecoder ? mDecoder->Read(out, frames) : -1;
}

bool ForwardOnlyOggSource::SeekFrame(int64_t frame) {
  mDecoder = OggDecoder::Open(mPath, false);
  if (!mDecoder) return false;
  if (mDecoder->Channels() != mChannels || mDecoder->SampleRate() != mRate) {
    LogLine("audio: " + mPath + " changed while it played");
    mDecoder.reset();
    return false;
  }
  std::vector<int16_t> scratch(size_t(4096) * mChannels);
  // Decodes and throws away up to the wanted frame: 10000 takes reads of 4096, 4096 and 1808. The
  // cost grows with the distance from the start, and frame 0 needs no read. A frame past the end
  // gives false.
  for (int64_t done = 0; done < frame;) {
    const long got = mDecoder->Read(scratch.data(), long(std::min<int64_t>(4096, frame - done)));
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

}  // namespace Moss
