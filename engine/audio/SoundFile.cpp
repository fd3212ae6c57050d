/*
 * Turns WAV or OGG Vorbis bytes into interleaved 16-bit stereo at the engine's rate, and writes
 * such samples back out as a WAV image. Reading checks the size, picks a decoder by the first
 * bytes, and both decoders hand their samples to one conversion step that resamples and trims
 * them. Failures come back as false, and no state is kept between calls. The size check goes first
 * because the decoders pass the byte count on as an int.
 */
#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioClip.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {
namespace {

constexpr int kRate = AudioClip::kSampleRate;
constexpr int kChannels = AudioClip::kChannels;
constexpr int kMaxSeconds = SoundFile::kMaxSeconds;

/// Any SDL sample layout to engine PCM.
bool convert(SDL_AudioFormat format, int channels, int rate, const void* data, int bytes,
             std::vector<std::int16_t>& pcm, std::string& error) {
    // Must precede the arithmetic below: a zero channel count or rate would become a divisor, and
    // the channel count has to fit a Uint8.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "unsupported layout: " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return false;
    }
    // decodeOgg gets here without having opened SDL, so the call is needed here as well as in
    // decodeWav.
    if (!SdlLibrary::open(error)) return false;
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kChannels, kRate),
        &SDL_FreeAudioStream);
    // SDL 2.26's resampler keeps back the last few hundred frames even when flushed: feed it
    // silence after the sound and cut the output to the sound's own length.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    // A tenth of a second of input, at least 4096 frames: 4800 frames at 48000 Hz, 4096 at 8000
    // Hz. Unsigned formats rest at mid-scale, so zeros there would be a loud step.
    const std::vector<std::uint8_t> padding(static_cast<std::size_t>(std::max(rate / 10, 4096) * frameBytes),
                                            SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80);
    // Whole input frames scaled to the output rate: 1000 frames at 22050 Hz become 2000 at 44100
    // Hz. The integer division drops a trailing partial frame.
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(bytes / frameBytes) * kRate / rate));
    if (!stream || SDL_AudioStreamPut(stream.get(), data, bytes) != 0 ||
        SDL_AudioStreamPut(stream.get(), padding.data(), static_cast<int>(padding.size())) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        error = std::string("cannot convert the samples: ") + SDL_GetError();
        return false;
    }
    int available = SDL_AudioStreamAvailable(stream.get());
    // Checked before the output buffer is sized; 600 s of 4-byte frames is 105,840,000 bytes.
    if (available > kMaxSeconds * kRate * kChannels * 2) {
        error = "longer than " + std::to_string(SoundFile::kMaxSeconds) + " s";
        return false;
    }
    pcm.assign(static_cast<std::size_t>(available) / sizeof(std::int16_t), 0);
    int got = SDL_AudioStreamGet(stream.get(), pcm.data(), available);
    if (got < 0) {
        error = std::string("cannot convert the samples: ") + SDL_GetError();
        return false;
    }
    // `got` is in bytes: it is divided down to frames, cut to the sound's own length, then
    // multiplied back to samples.
    pcm.resize(std::min(static_cast<std::size_t>(got) / sizeof(std::int16_t) / kChannels, frames) * kChannels);
    if (pcm.empty()) {
        error = "holds no samples";
        return false;
    }
    return true;
}

bool decodeWav(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& pcm, std::string& error) {
    if (!SdlLibrary::open(error)) return false;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Reads straight from `bytes` without a copy; the 1 passed to SDL_LoadWAV_RW makes SDL close
    // the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return false;
    }
    bool ok = convert(spec.format, spec.channels, spec.freq, buffer, static_cast<int>(length), pcm, error);
    SDL_FreeWAV(buffer);
    return ok;
}

bool decodeOgg(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& pcm, std::string& error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!v) {
        error = "not a readable OGG Vorbis file (decoder error " + std::to_string(code) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    unsigned frames = stb_vorbis_stream_length_in_samples(v);
    int channels = info.channels;
    int rate = static_cast<int>(info.sample_rate);
    // Tested before the whole sound is allocated; at 44100 Hz the limit is 26,460,000 frames.
    if (rate <= 0 || frames > static_cast<unsigned>(kMaxSeconds) * static_cast<unsigned>(rate)) {
        stb_vorbis_close(v);
        error = "longer than " + std::to_string(SoundFile::kMaxSeconds) + " s";
        return false;
    }
    std::vector<short> decoded(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // The last argument counts shorts but the result counts frames per channel, hence the
    // multiplication when `decoded` is resized.
    int got = stb_vorbis_get_samples_short_interleaved(v, channels, decoded.data(), static_cast<int>(decoded.size()));
    stb_vorbis_close(v);
    decoded.resize(static_cast<std::size_t>(std::max(got, 0)) * static_cast<std::size_t>(channels));
    return convert(AUDIO_S16SYS, channels, rate, decoded.data(), static_cast<int>(decoded.size() * sizeof(short)), pcm,
                   error);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

} // namespace

bool SoundFile::read(const std::string& path, std::vector<std::int16_t>& pcm, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // The file was opened at its end, so the position is its size. A failed tellg gives -1, which
    // turns into a huge size and is refused below.
    auto size = static_cast<std::size_t>(in.tellg());
    if (size > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    std::vector<std::uint8_t> bytes(size);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    return decode(bytes, pcm, error);
}

bool SoundFile::decode(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& pcm, std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    // Other input, even if shorter than four bytes, goes to the WAV reader, so its error speaks of
    // WAV.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes, pcm, error);
    return decodeWav(bytes, pcm, error);
}

std::vector<std::uint8_t> SoundFile::encodeWav(const std::vector<std::int16_t>& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows the first 8 bytes: 36 more header bytes plus the samples, so 176,436 for
    // one second of sound.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, kChannels);
    put32(out, kRate);
    put32(out, kRate * kChannels * 2);
    put16(out, kChannels * 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 is written as FE FF.
    for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace engine
