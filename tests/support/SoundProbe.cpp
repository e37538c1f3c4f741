/*
 * Sound output is reduced to numbers a test can compare: level, peak and pitch are computed from
 * plain sample vectors. Those vectors come either from a WAV file or straight from the sound
 * system's loopback rendering. The measures keep no state, while renderRounds advances the system
 * it is given.
 */
#include "tests/support/SoundProbe.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/sound/ZCSoundSystem.h"

namespace ztest {

double rms(const std::vector<std::int16_t>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (std::int16_t s : samples) sum += double(s) * s;
    return std::sqrt(sum / samples.size());
}

int peak(const std::vector<std::int16_t>& samples) {
    int best = 0;
    // Widening to int first lets -32768 count as 32768, which 16 bits cannot hold.
    for (std::int16_t s : samples) best = std::max(best, std::abs(int(s)));
    return best;
}

double frequency(const std::vector<std::int16_t>& samples, int rate) {
    // A peak under 100 counts as silence, so faint noise does not yield a pitch.
    if (samples.size() < 2 || peak(samples) < 100) return 0.0;
    long crossings = 0;
    long first = -1, last = -1;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0) first = long(i);
            last = long(i);
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    // The crossings bound one period fewer than their number. Crossings at 100, 200 and 300 with a
    // rate of 22050 give 2 * 22050 / 200 = 220.5 Hz.
    return double(crossings - 1) * rate / double(last - first);
}

std::vector<std::int16_t> readWavMono16(const std::filesystem::path& file, int* rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out;
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
               std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    };
    auto u16 = [&](std::size_t at) { return std::uint16_t(bytes[at] | bytes[at + 1] << 8); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return out;
    int channels = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = u32(at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            channels = u16(body + 2);
            if (rate != nullptr) *rate = int(u32(body + 4));
            bits = u16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // The format must be known by now, so a data chunk that comes before "fmt " gives an
            // empty result.
            if (channels != 1 || bits != 16) return out;
            // The end is capped at the file's size, so a length that claims more than was written
            // still yields the samples present.
            const std::size_t end = std::min<std::size_t>(bytes.size(), body + length);
            for (std::size_t i = body; i + 1 < end; i += 2) out.push_back(std::int16_t(u16(i)));
            return out;
        }
        // RIFF pads chunks to an even length: one of 5 bytes takes 6.
        at = body + length + (length & 1);
    }
    return out;
}

std::vector<std::int16_t> renderRounds(ZCSoundSystem& system, double seconds, int rate) {
    // At 44100 a round is 441 samples, so 0.25 s makes 25 rounds and 11025 samples.
    const int perRound = rate / 100;
    const int rounds = int(std::lround(seconds * 100));
    std::vector<std::int16_t> out(std::size_t(perRound) * rounds);
    for (int i = 0; i < rounds; ++i) {
        system.renderLoopback(out.data() + std::size_t(i) * perRound, perRound);
        system.updateStreams(0.01f);
    }
    return out;
}

}  // namespace ztest
