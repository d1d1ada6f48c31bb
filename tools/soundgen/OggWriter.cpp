/*
 * Feeds planar float samples through the Vorbis encoder and collects the finished Ogg pages in a
 * byte vector. Samples go in by chunks, blocks become packets, packets go to the stream and full
 * pages are copied out. The three header packets must come first, and an empty write marks the
 * end.
 */
#include "tools/soundgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/soundgen/Dsp.h"

namespace SoundGen {
namespace {

// The page points into memory the stream owns and reuses, so its bytes are copied at once.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool EncodeOggVorbis(const std::vector<std::vector<float>>& channels, float quality, int serial,
                     const std::string& title, std::vector<uint8_t>& out) {
  out.clear();
  if (channels.empty()) return false;
  const int channelCount = static_cast<int>(channels.size());
  // The first channel sets the length for all of them; a shorter one would be read past its end.
  const long frames = static_cast<long>(channels[0].size());

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channelCount, kRate, quality) != 0) {
    // The info struct needs clearing even when the setup fails.
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_comment_add_tag(&comment, "ARTIST", "Brindlemoss");

  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // The headers stand on pages of their own, so audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  const long kChunk = 4096;
  bool ended = false;
  long done = 0;
  while (!ended) {
    // For 10000 frames the passes take 4096, 4096, 1808 and then 0, which signals the end. Empty
    // input goes straight to that last step.
    const long count = std::min(kChunk, frames - done);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (int ch = 0; ch < channelCount; ++ch)
        std::copy_n(channels[ch].data() + done, count, buffer[ch]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream: the last page carries the exact length
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // If the end page has not come out by now, what is left is flushed and the loop is stopped, so
    // it cannot run forever.
    if (count <= 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
      ended = true;
    }
  }

  // Torn down in reverse, as the block and encoder state depend on info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return !out.empty();
}

}  // namespace SoundGen
