/*
 * Encodes interleaved 16-bit samples with libvorbis and makes a tone to feed it. Headers are
 * written first, then one loop carries the samples through analysis, the bitrate stage and the Ogg
 * stream, page by page, until the end is marked.
 */
#pragma once
// Writes small Ogg Vorbis files for the tests that read them.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace MossTest {

// Returns false if the file cannot be opened, the encoder refuses the settings or the close fails.
inline bool WriteOggFile(const std::filesystem::path& path, const std::vector<int16_t>& interleaved,
                         int channels, int rate) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    std::fclose(f);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4d6f7373);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // A Vorbis stream must begin with these three packets in this order. The flush after them makes
  // the audio start on a new page.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  auto writePage = [&] {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
  };
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  // A trailing partial frame is dropped: 7 stereo samples give 3 frames.
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  size_t done = 0;
  bool ended = false;
  bool endWritten = false;
  while (!ended) {
    if (done < frames) {
      // 3000 frames go in as 1024, 1024 and 952.
      const size_t n = std::min<size_t>(1024, frames - done);
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          buffer[c][i] = interleaved[(done + i) * static_cast<size_t>(channels) + c] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    } else if (!endWritten) {
      // A count of zero tells libvorbis that the input has ended, so the last packet carries the
      // end-of-stream mark.
      vorbis_analysis_wrote(&dsp, 0);
      endWritten = true;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          writePage();
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (endWritten && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) writePage();
      ended = true;
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // Closing flushes buffered data, so a late write failure can still be reported.
  return std::fclose(f) == 0;
}

// A tone with a slow sweep, loud enough to tell apart from silence.
inline std::vector<int16_t> TestTone(size_t frames, int channels, int rate) {
  std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
  double phase = 0.0;
  for (size_t i = 0; i < frames; ++i) {
    // Phase is summed step by step so the sweep from 300 towards 500 Hz has no jumps.
    phase += 2.0 * 3.14159265358979 * (300.0 + 200.0 * static_cast<double>(i) / frames) / rate;
    for (int c = 0; c < channels; ++c) {
      // Adding the channel number shifts each channel by a radian, so swapped channels would show.
      samples[i * channels + c] = static_cast<int16_t>(12000.0 * std::sin(phase + c));
    }
  }
  return samples;
}

}  // namespace MossTest
