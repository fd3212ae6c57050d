#pragma once
// Sound files to and from the engine's PCM layout (44.1 kHz, interleaved stereo, 16-bit): WAV in
// any layout SDL reads, OGG Vorbis, and WAV images of engine PCM (recordings, round trips).
// Decoding needs no audio device, so clips load the same when sound is off.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SoundFile {
public:
    /// Largest file read (bytes) and longest sound kept (seconds): bounds on outside input.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxSeconds = 600;

    /// Reads a .wav or .ogg file (chosen by its first bytes); false and `error` on failure.
    static bool read(const std::string& path, std::vector<std::int16_t>& pcm, std::string& error);
    static bool decode(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& pcm, std::string& error);
    /// A RIFF/WAVE image of engine PCM.
    static std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& pcm);
};

} // namespace engine
