#include "framework/OggCheck.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/Log.h"
#include "framework/OggDecoder.h"

namespace Moss {
namespace {

constexpr long kReadBytes = 64 * 1024;

// The walk's libogg state, freed on every way out.
struct PageWalk {
  ogg_sync_state sync;
  ogg_stream_state stream;
  bool haveStream = false;
  PageWalk() { ogg_sync_init(&sync); }
  ~PageWalk() {
    ogg_sync_clear(&sync);
    if (haveStream) ogg_stream_clear(&stream);
  }
  void StartStream(int serial) {
    if (haveStream) ogg_stream_clear(&stream);
    ogg_stream_init(&stream, serial);
    haveStream = true;
  }
};

// One page in the order of its stream; empty when it fits, else what is wrong.
const char* CheckPage(PageWalk& walk, ogg_page& page, bool& ended, long& nextPage,
                      ogg_int64_t& lastPosition) {
  if (ended) {
    if (!ogg_page_bos(&page)) return "a stream does not start with its first page";
    walk.StartStream(ogg_page_serialno(&page));
    ended = false;
    nextPage = 0;
    lastPosition = -1;
  } else if (ogg_page_bos(&page) || ogg_page_serialno(&page) != walk.stream.serialno) {
    return "pages of two streams are mixed";
  }
  if (ogg_page_pageno(&page) != nextPage) return "a page is missing or out of order";
  ++nextPage;
  const ogg_int64_t position = ogg_page_granulepos(&page);
  if (position != -1) {
    if (position < lastPosition) return "positions go back";
    lastPosition = position;
  }
  if (ogg_stream_pagein(&walk.stream, &page) != 0) return "a page does not fit its stream";
  ogg_packet packet;
  for (int got; (got = ogg_stream_packetout(&walk.stream, &packet)) != 0;) {
    if (got < 0) return "packets do not join up";
  }
  if (ogg_page_eos(&page)) ended = true;
  return "";
}

}  // namespace

bool IsWholeOggStream(const std::string& path, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    problem = "cannot be opened";
    return false;
  }
  PageWalk walk;
  bool ended = true;  // between streams: the next page must start one
  long nextPage = 0, streams = 0;
  ogg_int64_t lastPosition = -1;
  const char* fault = "";
  while (*fault == '\0') {
    ogg_page page;
    const long found = ogg_sync_pageseek(&walk.sync, &page);
    if (found < 0) {
      fault = "bytes between pages";
    } else if (found > 0) {
      streams += ended;
      fault = CheckPage(walk, page, ended, nextPage, lastPosition);
    } else {
      char* buffer = ogg_sync_buffer(&walk.sync, kReadBytes);
      const size_t got = buffer ? std::fread(buffer, 1, kReadBytes, file) : 0;
      if (got == 0) break;
      ogg_sync_wrote(&walk.sync, long(got));
    }
  }
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (*fault == '\0' && readError) fault = "read failed";
  if (*fault == '\0' && walk.sync.fill > walk.sync.returned) fault = "ends inside a page";
  if (*fault == '\0' && streams == 0) fault = "no pages";
  if (*fault == '\0' && !ended) fault = "ends before its last page";
  problem = fault;
  return problem.empty();
}

std::unique_ptr<ForwardOnlyOggSource> ForwardOnlyOggSource::Open(const std::string& path) {
  std::unique_ptr<OggDecoder> decoder = OggDecoder::Open(path);
  if (!decoder) return nullptr;
  std::unique_ptr<ForwardOnlyOggSource> source(new ForwardOnlyOggSource());
  source->mPath = path;
  source->mChannels = decoder->Channels();
  source->mRate = decoder->SampleRate();
  source->mDecoder = std::move(decoder);
  return source;
}

ForwardOnlyOggSource::~ForwardOnlyOggSource() = default;

long ForwardOnlyOggSource::Read(int16_t* out, long frames) {
  return mDecoder ? mDecoder->Read(out, frames) : -1;
}

bool ForwardOnlyOggSource::SeekFrame(int64_t frame) {
  mDecoder = OggDecoder::Open(mPath);
  if (!mDecoder) return false;
  if (mDecoder->Channels() != mChannels || mDecoder->SampleRate() != mRate) {
    LogLine("audio: " + mPath + " changed while it played");
    mDecoder.reset();
    return false;
  }
  std::vector<int16_t> scratch(size_t(4096) * mChannels);
  for (int64_t done = 0; done < frame;) {
    const long got = mDecoder->Read(scratch.data(), long(std::min<int64_t>(4096, frame - done)));
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

}  // namespace Moss
