#pragma once
// Ogg Vorbis data made in memory for the sound tests, so each test states the sound it plays.
#include <cstdint>
#include <vector>

namespace ztest {

// `seconds` of a sine tone, 16-bit, interleaved over `channels` (the same tone on each).
std::vector<std::int16_t> sineWave(double frequency, double seconds, int rate, int channels,
                                   double amplitude);
// The samples encoded as one Ogg Vorbis stream (fixed serial number, so the bytes repeat).
std::vector<unsigned char> encodeOgg(const std::vector<std::int16_t>& interleaved, int channels,
                                     int rate, float quality = 0.4f);
// Both in one.
std::vector<unsigned char> sineOgg(double frequency, double seconds, int rate = 22050,
                                   int channels = 1, double amplitude = 12000.0);

}  // namespace ztest
