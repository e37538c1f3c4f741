/*
 * Sine samples are computed as 16-bit integers and run through libvorbis and libogg into a byte
 * vector, with no file involved. Encoding goes from samples to analysis blocks, from blocks to
 * packets and from packets to pages, and each finished page is appended to the result. The three
 * header packets go in before the audio. An empty result means the encoder refused the channels,
 * rate or quality.
 */
#include "tests/support/OggFixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>

namespace ztest {

std::vector<std::int16_t> sineWave(double frequency, double seconds, int rate, int channels,
                                   double amplitude) {
    // Rounding keeps a product that lands just under a whole number from losing a frame; 0.5 s at
    // 22050 gives 11025 frames.
    const long frames = std::lround(seconds * rate);
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * channels);
    for (long i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * M_PI * frequency * i / rate);
        for (int c = 0; c < channels; ++c) out[i * channels + c] = static_cast<std::int16_t>(std::lround(value));
    }
    return out;
}

namespace {

void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> encodeOgg(const std::vector<std::int16_t>& interleaved, int channels,
                                     int rate, float quality) {
    std::vector<unsigned char> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4242);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here closes the header pages, since Vorbis requires the audio to begin on a page of
    // its own.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    const long frames = static_cast<long>(interleaved.size() / channels);
    long done = 0;
    bool finished = false;
    while (!finished) {
        // 2205 frames go in as 1024, 1024 and 157; the fourth round finds 0 left and ends the
        // stream.
        const long count = std::min<long>(1024, frames - done);
        if (count <= 0) {
            // Zero samples tell the encoder that the input is over, so it releases its last blocks
            // and marks the final packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            // The encoder takes one float array per channel, so the interleaved samples are split
            // and scaled to -1 up to just below 1.
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = interleaved[(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        if (count <= 0) {
            while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);
            finished = true;
        }
    }
    // The block and the analysis state refer to what was set up before them, so they are cleared
    // in reverse, with info last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<unsigned char> sineOgg(double frequency, double seconds, int rate, int channels,
                                   double amplitude) {
    return encodeOgg(sineWave(frequency, seconds, rate, channels, amplitude), channels, rate);
}

}  // namespace ztest
