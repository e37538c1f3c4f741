#pragma once
// Measuring what the sound output produced: level and pitch of 16-bit samples, and the
// samples of a WAV file written by OpenAL's wave back-end.
#include <cstdint>
#include <filesystem>
#include <vector>

class ZCSoundSystem;

namespace ztest {

double rms(const std::vector<std::int16_t>& samples);
int peak(const std::vector<std::int16_t>& samples);
// Rough frequency from the rising zero crossings; 0 for silence.
double frequency(const std::vector<std::int16_t>& samples, int rate);

// The 16-bit mono samples of a WAV file (walks its chunks; the extensible header is fine).
// Empty when the file is not such a WAV.
std::vector<std::int16_t> readWavMono16(const std::filesystem::path& file, int* rate = nullptr);

// Mixes `seconds` of the loopback device in 10 ms steps, running the audio thread's round
// (updateStreams with a 10 ms step) after each, and answers the samples.
std::vector<std::int16_t> renderRounds(ZCSoundSystem& system, double seconds, int rate);

}  // namespace ztest
