#pragma once
// One Ogg Vorbis sound held in memory, played through an OpenAL source.
//
// A whole-file stream decodes the complete sound into one OpenAL buffer when it is opened and
// never decodes again. A chunked stream decodes 48000-byte pieces into two buffers that take
// turns on the source's queue; the audio thread refills the one that has finished playing
// (`update`, at most one buffer per round). Every OpenAL call of a stream happens under
// gSoundLock, so the audio thread and the main or loading thread never meet inside a stream.
//
// The Ogg bytes are not owned: they belong to the repository entry the stream was made for and
// must outlive the stream (free them only after the stream is deleted).
#include <cstddef>
#include <cstdint>
#include <vector>

struct OggVorbis_File;
struct ALCcontext_struct;
class ZCSoundSystem;

class ZCSoundStream {
public:
    // Decoded bytes per piece of a chunked stream.
    static constexpr std::size_t CHUNK_BYTES = 48000;

    ZCSoundStream();
    // Takes the stream out of its sound system's list first (under the lock), then frees its
    // source, buffers and decoder.
    ~ZCSoundStream();
    ZCSoundStream(const ZCSoundStream&) = delete;
    ZCSoundStream& operator=(const ZCSoundStream&) = delete;

    // Opens the decoder over `data` (not copied, not owned). 1, or -112 when the decoder
    // rejects the data. A whole-file stream is decoded here.
    int open(const void* data, std::size_t size, int bufferCount, bool wholeFile);

    // Starts playing from the current decoder position (the start, after open or stop).
    // Nothing happens without an audio context, when already playing, or when the 16 sources
    // are all in use.
    void play();
    // Stops, rewinds and gives the source back. Nothing happens without a source.
    void stop();
    // One audio-thread round (the caller holds gSoundLock): finishes an ended whole-file
    // stream; refills one processed buffer of a chunked stream. `frameStep` is the main
    // loop's step in seconds, added to the play time.
    void update(float frameStep);
    // Has a source, is flagged playing and the source is playing.
    bool isPlaying();
    // Restarts a chunked stream's source that ran dry while the stream still plays.
    void resume();
    // Decodes into the PCM buffer until it is full or the sound ends, and loads the bytes into
    // `buffer`. The byte count (0 at the end of the sound), or the decoder's negative error.
    int fillBuffer(unsigned int buffer);
    // Reads OpenAL's error state; on an error the stream is stopped and the answer is true.
    bool checkError();

    // Sets the source's gain, when the stream has a source (under the lock).
    void setGain(float gain);
    // Length of the whole sound in seconds; 0 when the decoder cannot tell.
    double totalTime();

    // The audio thread gives up the source of a stream that ends by itself and grows the play
    // time every round, so these two read under gSoundLock.
    bool hasSource() const;
    float playTime() const;
    // The rest are set once by open, before the stream is listed, and need no lock.
    bool isWholeFile() const { return m_wholeFile; }
    int channels() const { return m_channels; }
    long rate() const { return m_rate; }
    int bufferCount() const { return m_bufferCount; }
    // Size of the decoded-sound buffer in bytes (whole sound x 4, or one piece).
    std::size_t pcmSize() const { return m_pcm.size(); }
    // Bytes the whole-file decode produced.
    std::size_t decodedBytes() const { return m_decodedBytes; }

    // The decoder's reader over the bytes in memory (`self` is the stream). A seek outside
    // the data answers -1 and leaves the position where it was.
    static std::size_t readCallback(void* out, std::size_t size, std::size_t count, void* self);
    static int seekCallback(void* self, std::int64_t offset, int whence);
    static int closeCallback(void* self);
    static long tellCallback(void* self);

private:
    friend class ZCSoundSystem;

    // Frees the OpenAL objects and forgets the context, for a sound system that closes its
    // device before the stream is deleted (lock held).
    void detach();
    void deleteSource();
    void rewind();

    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_position = 0;

    OggVorbis_File* m_vorbis = nullptr;
    bool m_decoderOpen = false;
    int m_channels = 0;
    long m_rate = 0;
    const void* m_comment = nullptr;

    std::vector<char> m_pcm;
    std::size_t m_decodedBytes = 0;
    int m_format = 0;

    unsigned int m_source = 0;
    unsigned int m_buffers[2] = {0, 0};
    bool m_buffersMade = false;
    bool m_wholeFile = false;
    bool m_playing = false;
    // A chunked stream has decoded its last piece; it stops once the source has played the rest.
    bool m_endReached = false;
    float m_playTime = 0.0f;
    ALCcontext_struct* m_context = nullptr;
    int m_bufferCount = 0;
    ZCSoundSystem* m_system = nullptr;
};
