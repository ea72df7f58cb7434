/*
 * Encodes a Pcm as one Ogg Vorbis stream. Samples go to the encoder in blocks, come back as
 * packets, and are gathered into pages that writePages puts in the file. The three header packets
 * must come before any audio, and a block of length 0 ends the stream. Once the encoder is set up,
 * a failed write only clears ok, so the single clean-up at the end still runs.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "pcm.h"

namespace {

constexpr int kBlock = 1024;
constexpr int kSerial = 0x48564C31;  // fixed, so that the output is reproducible

// Without flush only pages that libogg considers full come out; with flush the partly filled rest
// is forced out too.
bool writePages(std::FILE* file, ogg_stream_state& stream, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) != static_cast<size_t>(page.header_len))
      return false;
    if (std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) != static_cast<size_t>(page.body_len))
      return false;
  }
  return true;
}

}  // namespace

bool writeOgg(const std::string& path, const Pcm& pcm, float quality) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  // On failure only info and the file exist yet, so only they are released.
  if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, quality) != 0) {
    vorbis_info_clear(&info);
    std::fclose(file);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  ogg_packet header;
  ogg_packet headerComment;
  ogg_packet headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushed so that the first audio packet starts on a fresh page, as the Vorbis mapping for Ogg
  // requires.
  bool ok = writePages(file, stream, true);

  const size_t frames = pcm.frames();
  // With 2500 frames n runs 1024, 1024, 452, 0. at never passes frames, so the unsigned
  // subtraction cannot wrap, and an empty Pcm goes straight to the end mark.
  for (size_t at = 0; ok;) {
    const int n = static_cast<int>(std::min<size_t>(kBlock, frames - at));
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      // The encoder wants one array for each channel, so the interleaved samples are split here.
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < pcm.channels; ++c)
          buffer[c][i] = pcm.samples[(at + static_cast<size_t>(i)) * static_cast<size_t>(pcm.channels) +
                                     static_cast<size_t>(c)];
      at += static_cast<size_t>(n);
    }
    vorbis_analysis_wrote(&dsp, n);  // 0 marks the end
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        // After a failed write the packets already made are still drained, but nothing more is
        // written.
        ok = ok && writePages(file, stream, false);
      }
    }
    if (n == 0) break;
  }
  ok = ok && writePages(file, stream, true);

  // The block goes before the dsp state it was set up from, and info last because the dsp state
  // refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // fclose stands first so that the file is closed even when ok is false; it can also reveal a
  // buffered write that failed.
  return std::fclose(file) == 0 && ok;
}
