/*
 * Turns Ogg bytes in memory into sound: the decoder pulls them through the four callbacks,
 * fillBuffer collects the PCM in m_pcm and copies it into an OpenAL buffer, and a source plays
 * that buffer. open comes first and succeeds at most once; play then creates the source, and later
 * update calls refill it or notice that it has ended. Failed OpenAL calls and normal endings both
 * go through stop, which rewinds so that play can follow again. A null m_context marks a silent
 * stream, on which play, stop, update and setGain do nothing. gAlSourceCount is shared by all
 * streams and changes together with m_source.
 */
#include "engine/core/sound/ZCSoundStream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/sound/ZCSoundSystem.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_read_range(void* address, unsigned long size);
extern "C" void __tsan_write_range(void* address, unsigned long size);
#endif

namespace {

// The decoder and OpenAL are not instrumented, and ThreadSanitizer leaves out what OpenAL's own
// code does (tests/support/tsan.supp), so the stream's bytes that pass between them are checked
// here, in the stream's frames: as the decoder writes them and as alBufferData copies them.
// Nothing in other builds.
void checkerSeesWrite([[maybe_unused]] void* bytes, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_THREAD__)
    if (size > 0) __tsan_write_range(bytes, size);
#endif
}

void checkerSeesRead([[maybe_unused]] void* bytes, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_THREAD__)
    if (size > 0) __tsan_read_range(bytes, size);
#endif
}

}  // namespace

namespace {

// A whole-file stream larger than this when decoded is refused: the length comes from the
// file, and a damaged one could otherwise ask for any amount of memory.
constexpr ogg_int64_t MAX_WHOLE_FILE_BYTES = ogg_int64_t(1) << 28;

using Hold = std::lock_guard<plat::RecursiveLock>;

}  // namespace

ZCSoundStream::ZCSoundStream() = default;

ZCSoundStream::~ZCSoundStream() {
    Hold hold(gSoundLock);
    // Out of the list first: from here on the audio thread cannot reach this stream.
    if (m_system != nullptr) m_system->unlist(this);
    // The OpenAL objects go first and the decoder after them. ov_clear is only for a decoder that
    // opened; when ov_open_callbacks fails, m_decoderOpen stays false and just the struct is
    // deleted.
    detach();
    if (m_vorbis != nullptr) {
        if (m_decoderOpen) ov_clear(m_vorbis);
        delete m_vorbis;
        m_vorbis = nullptr;
    }
}

// --- the memory reader --------------------------------------------------------------------

std::size_t ZCSoundStream::readCallback(void* out, std::size_t size, std::size_t count, void* self) {
    auto* stream = static_cast<ZCSoundStream*>(self);
    if (size == 0 || count == 0) return 0;
    std::size_t left = stream->m_size - stream->m_position;
    // Comparing count with left / size avoids overflow in size * count. With 10 bytes left, size 4
    // and count 3, 3 > 10 / 4 = 2, so the remaining 10 bytes are copied. The result is a byte
    // count, which equals the item count for the decoder's reads of size 1.
    std::size_t wanted = count > left / size ? left : size * count;
    if (wanted > left) wanted = left;
    if (wanted == 0) return 0;
    std::memcpy(out, stream->m_data + stream->m_position, wanted);
    stream->m_position += wanted;
    return wanted;
}

int ZCSoundStream::seekCallback(void* self, std::int64_t offset, int whence) {
    auto* stream = static_cast<ZCSoundStream*>(self);
    std::int64_t base = 0;
    switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<std::int64_t>(stream->m_position); break;
        case SEEK_END: base = static_cast<std::int64_t>(stream->m_size); break;
        default: return -1;
    }
    // Positions outside the data are refused, so a later read never leaves the buffer.
    const std::int64_t size = static_cast<std::int64_t>(stream->m_size);
    // Limiting offset to the data size first keeps base + offset from overflowing. With 100 bytes,
    // SEEK_END and -20 gives 80, while SEEK_END and 1 gives 101 and is refused. Position 100
    // itself is allowed, and the next read there returns 0.
    if (offset > size || offset < -size) return -1;
    const std::int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    stream->m_position = static_cast<std::size_t>(target);
    return 0;
}

// ov_clear calls this, but the bytes belong to someone else, so there is nothing to release.
int ZCSoundStream::closeCallback(void*) { return 0; }

long ZCSoundStream::tellCallback(void* self) {
    return static_cast<long>(static_cast<ZCSoundStream*>(self)->m_position);
}

// --- opening ------------------------------------------------------------------------------

int ZCSoundStream::open(const void* data, std::size_t size, int bufferCount, bool wholeFile) {
    // m_vorbis stays set even when opening fails, so a failed stream cannot be tried again; it has
    // to be deleted.
    if (m_vorbis != nullptr) return ZEM::RESULT_LOAD_FAILED;  // a stream is opened once
    m_data = static_cast<const unsigned char*>(data);
    m_size = data != nullptr ? size : 0;
    m_position = 0;
    m_bufferCount = bufferCount;
    m_wholeFile = wholeFile;

    m_vorbis = new OggVorbis_File();
    const ov_callbacks callbacks = {readCallback, seekCallback, closeCallback, tellCallback};
    if (ov_open_callbacks(this, m_vorbis, nullptr, 0, callbacks) < 0) return ZEM::RESULT_LOAD_FAILED;
    m_decoderOpen = true;

    m_comment = ov_comment(m_vorbis, -1);
    const vorbis_info* info = ov_info(m_vorbis, -1);
    if (info == nullptr) return ZEM::RESULT_LOAD_FAILED;
    m_channels = info->channels;
    m_rate = info->rate;
    m_format = m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;

    if (m_wholeFile) {
        ogg_int64_t frames = ov_pcm_total(m_vorbis, -1);
        if (frames < 0) frames = 0;
        // Four bytes per frame is 16-bit stereo, so the limit is 67108864 frames. A mono sound
        // fills only half of m_pcm, which is why fillBuffer passes on the count it filled and not
        // the buffer's size.
        if (frames > MAX_WHOLE_FILE_BYTES / 4) return ZEM::RESULT_LOAD_FAILED;
        m_pcm.resize(static_cast<std::size_t>(frames) * 4);
    } else {
        m_pcm.resize(CHUNK_BYTES);
    }

    Hold hold(gSoundLock);
    m_context = alcGetCurrentContext();
    if (m_context == nullptr) return 1;  // no sound device: the stream stays silent
    // Reading the error state clears what an earlier call left, so the check after alGenBuffers
    // sees only its own error. There is no source yet, so stop returns at once.
    if (alGetError() != AL_NO_ERROR) stop();
    if (m_wholeFile) {
        alGenBuffers(2, m_buffers);
        if (alGetError() != AL_NO_ERROR) {
            // The stream still counts as opened, but m_buffersMade stays false and play refuses a
            // whole-file stream in that state.
            m_buffers[0] = m_buffers[1] = 0;
            return 1;
        }
        m_buffersMade = true;
        const int decoded = fillBuffer(m_buffers[0]);
        m_decodedBytes = decoded > 0 ? static_cast<std::size_t>(decoded) : 0;
        checkError();
    }
    return 1;
}

// --- playing ------------------------------------------------------------------------------

int ZCSoundStream::fillBuffer(unsigned int buffer) {
    std::size_t filled = 0;
    char* out = m_pcm.data();
    while (filled < m_pcm.size()) {
        int section = 0;
        const std::size_t room = m_pcm.size() - filled;
        const int ask = room > std::size_t(std::numeric_limits<int>::max())
                            ? std::numeric_limits<int>::max()
                            : static_cast<int>(room);
        // ov_read usually returns far less than was asked for, hence the loop. The arguments 0, 2,
        // 1 select little-endian, 16-bit, signed samples, which the OpenAL formats set in open
        // expect on a little-endian machine.
        const long got = ov_read(m_vorbis, out + filled, ask, 0, 2, 1, &section);
        // On a decoding error the bytes gathered so far are dropped and the OpenAL buffer keeps
        // its old content.
        if (got < 0) return static_cast<int>(got);
        if (got == 0) break;
        checkerSeesWrite(out + filled, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    checkerSeesRead(m_pcm.data(), filled);
    alBufferData(buffer, m_format, m_pcm.data(), static_cast<ALsizei>(filled),
                 static_cast<ALsizei>(m_rate));
    alGetError();
    return static_cast<int>(filled);
}

void ZCSoundStream::play() {
    if (m_context == nullptr) return;
    Hold hold(gSoundLock);
    // A second play neither restarts the sound nor takes another source; call stop first to start
    // over.
    if (m_playing && m_source != 0) return;
    if (m_wholeFile && !m_buffersMade) return;
    if (gAlSourceCount >= ZCSoundSystem::MAX_SOURCES) return;

    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return;
    m_source = source;
    // Counted as soon as the source exists, because every failure below runs stop, whose
    // deleteSource counts it down again.
    ++gAlSourceCount;
    m_playing = true;
    m_playTime = 0.0f;
    m_endReached = false;

    if (m_wholeFile) {
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffers[0]));
        if (checkError()) return;
    } else {
        alGenBuffers(2, m_buffers);
        // m_buffersMade is still false here, so the stop inside checkError does not delete buffers
        // that were never made.
        if (checkError()) return;
        m_buffersMade = true;
        // Both pieces are decoded before the source starts, so a sound shorter than two
        // pieces plays whole and the first round has nothing to catch up on.
        for (ALuint buffer : m_buffers) {
            const int bytes = fillBuffer(buffer);
            // A 30000-byte sound fills the first piece and gets 0 for the second, so one piece is
            // queued and the end is already known. A 60000-byte sound queues 48000 and 12000
            // bytes, and update finds the end later.
            if (bytes <= 0) {
                m_endReached = true;
                rewind();
                break;
            }
            alSourceQueueBuffers(m_source, 1, &buffer);
            if (checkError()) return;
        }
    }
    alSourcePlay(m_source);
    checkError();
}

void ZCSoundStream::stop() {
    if (m_context == nullptr) return;
    Hold hold(gSoundLock);
    if (m_source == 0) return;
    // The source must go before the buffers, since OpenAL refuses to delete a buffer still
    // attached to a source. A whole-file stream keeps its buffer for the next play. The play time
    // also keeps its last value until play sets it to 0.
    rewind();
    deleteSource();
    alGetError();
    if (!m_wholeFile && m_buffersMade) {
        alDeleteBuffers(2, m_buffers);
        alGetError();
        m_buffers[0] = m_buffers[1] = 0;
        m_buffersMade = false;
    }
    m_playing = false;
    m_endReached = false;
}

// After a true answer the source is gone and m_playing is false, so callers must return without
// using either.
bool ZCSoundStream::checkError() {
    if (alGetError() == AL_NO_ERROR) return false;
    stop();
    return true;
}

bool ZCSoundStream::isPlaying() {
    Hold hold(gSoundLock);
    if (m_source == 0 || !m_playing) return false;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    return state == AL_PLAYING;
}

void ZCSoundStream::resume() {
    // The play time is still 0 in the first round after play, so a restart is possible from the
    // second round on at the earliest. Once the end is reached, a stopped source means the sound
    // is over and must not be started again.
    if (!m_playing || m_source == 0 || m_endReached || m_playTime <= 0.0f) return;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (checkError()) return;
    if (state == AL_PLAYING) return;
    alSourcePlay(m_source);
    checkError();
}

void ZCSoundStream::update(float frameStep) {
    if (m_context == nullptr || m_source == 0 || !m_playing) return;
    Hold hold(gSoundLock);
    ALint state = 0;
    if (m_wholeFile) {
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        if (checkError()) return;
        // A source that no longer plays has finished its single buffer; stop frees it for other
        // streams.
        if (state != AL_PLAYING) stop();
        return;
    }

    if (m_endReached) {
        // The last piece is decoded; the stream ends once the source has played what is queued.
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        if (checkError()) return;
        if (state != AL_PLAYING) stop();
        return;
    }

    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    if (checkError()) return;
    if (processed > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        if (checkError()) return;
        const int bytes = fillBuffer(buffer);
        if (bytes > 0) {
            alSourceQueueBuffers(m_source, 1, &buffer);
            if (checkError()) return;
        } else if (bytes == 0) {
            // Rewinding here touches only the decoder, so the piece still queued plays out. The
            // emptied buffer stays off the queue, and later rounds take the branch above until the
            // source stops.
            rewind();
            m_endReached = true;
            return;
        }
        // A decoding error leaves the buffer out of the queue; the other one plays on.
    }
    resume();
    // resume may have stopped the stream, so the source is checked again. Whole-file streams and
    // rounds after the end return earlier and add no time.
    if (m_source != 0) m_playTime += frameStep;
}

// --- other operations -------------------------------------------------------------------

void ZCSoundStream::setGain(float gain) {
    if (m_context == nullptr) return;
    Hold hold(gSoundLock);
    if (m_source == 0) return;
    alSourcef(m_source, AL_GAIN, gain);
    // A gain OpenAL refuses (negative) must not be left for another stream's error check.
    alGetError();
}

double ZCSoundStream::totalTime() {
    if (!m_decoderOpen) return 0.0;
    Hold hold(gSoundLock);
    // ov_time_total answers with a negative error code when it cannot tell the length, which
    // becomes 0 here.
    const double seconds = ov_time_total(m_vorbis, -1);
    return seconds > 0.0 ? seconds : 0.0;
}

bool ZCSoundStream::hasSource() const {
    Hold hold(gSoundLock);
    return m_source != 0;
}

float ZCSoundStream::playTime() const {
    Hold hold(gSoundLock);
    return m_playTime;
}

void ZCSoundStream::rewind() {
    if (m_decoderOpen) ov_pcm_seek(m_vorbis, 0);
}

void ZCSoundStream::deleteSource() {
    if (m_source == 0) return;
    // The order matters: a playing source does not accept a buffer change, and setting AL_BUFFER
    // to 0 empties its queue so the buffers can be deleted afterwards. Errors are left for the
    // callers, stop and detach, to clear.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    m_source = 0;
    --gAlSourceCount;
}

// Unlike stop, this also deletes a whole-file stream's buffer, so the stream cannot play again. It
// needs the OpenAL context still current, so it runs before the context is destroyed. The decoder
// is left open, and totalTime still works afterwards.
void ZCSoundStream::detach() {
    if (m_context != nullptr) {
        deleteSource();
        if (m_buffersMade) alDeleteBuffers(2, m_buffers);
        alGetError();
    }
    m_buffers[0] = m_buffers[1] = 0;
    m_buffersMade = false;
    m_playing = false;
    m_endReached = false;
    m_context = nullptr;
}
