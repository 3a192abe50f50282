/*
 * Plays clips through SDL_mixer, whose channels are reused, by giving every started sound a voice
 * number of its own. Play decodes a clip once, takes a free channel and writes the new voice into
 * `_channelVoice`; the other calls search that table to get from voice to channel. Opening is
 * split into OpenMixer, which starts the library, and Adopt, which builds the device over it, so
 * the slow part can run on another thread.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#ifdef BW_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/os/Debug.h"
#include "platform/os/Log.h"

namespace bw {

namespace {
constexpr int kChannels = 32;

// SDL's own messages (its audio drivers report through it) go to the game's log,
// not onto the terminal.
void LogSdlMessage(void*, int, SDL_LogPriority priority, const char* message) {
    Log::Get().WriteQuietly(priority >= SDL_LOG_PRIORITY_ERROR ? LogLevel::Warning : LogLevel::Info,
                            std::string("SDL: ") + message);
}

#ifdef BW_HAVE_ALSA
// The sound card library prints its complaints (no card, no default device) straight
// onto the terminal unless it is given a handler; SDL loads the same library.
void LogAlsaMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
    // Longer messages are cut to fit by vsnprintf.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string entry = std::string("ALSA: ") + text;
    if (err != 0) entry += std::string(" (") + snd_strerror(err) + ")";
    Log::Get().WriteQuietly(LogLevel::Info,
                            entry + " [" + file + ":" + std::to_string(line) + " " + function + "]");
}
#endif

// Maps 0..1 onto the mixer's 0..128 with rounding: 0.7 gives 89.6, so 90.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void MixerAudioDevice::RouteLibraryMessagesToTheLog() {
    SDL_LogSetOutputFunction(LogSdlMessage, nullptr);
#ifdef BW_HAVE_ALSA
    snd_lib_error_set_handler(LogAlsaMessage);
#endif
}

bool MixerAudioDevice::OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Stereo at 44100 Hz; a buffer of 1024 sample frames is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // Undoes the earlier steps, so after a failure nothing is left open and CloseMixer must
        // not be called.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void MixerAudioDevice::CloseMixer() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Adopt() {
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    // The table gets one entry per channel the mixer really allocated, with 0 meaning that no
    // voice was put there.
    device->_channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    return device;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    RouteLibraryMessagesToTheLog();
    return OpenMixer(error) ? Adopt() : nullptr;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Channels read from the decoded chunks, so they are halted before the chunks are freed, and
    // the mixer is closed last.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    CloseMixer();
}

Mix_Chunk* MixerAudioDevice::Chunk(const AudioClip& clip) {
    // A null entry counts as found: a clip that failed to decode is neither tried nor logged
    // again.
    if (auto it = _chunks.find(clip.id()); it != _chunks.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.data().data(), static_cast<int>(clip.data().size()));
    // The 1 makes the mixer close `rw`, also on failure. The sound is decoded in full here, so the
    // chunk does not depend on the clip's bytes afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) Debug::LogError("sound " + clip.file().string() + " cannot be decoded: " + Mix_GetError());
    _chunks[clip.id()] = chunk;
    return chunk;
}

AudioDevice::Voice MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // The first -1 asks for any free channel; the last argument counts repeats, so -1 loops
    // without end and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelVoice.size())) return 0;  // all channels busy
    Mix_Volume(channel, MixVolume(volume));
    // A sound asked for in the background waits with the others instead of playing alone.
    if (_paused) Mix_Pause(channel);
    // Numbers are not reused. When channel 4 passes from voice 7 to voice 12, voice 7 is no longer
    // in the table, and a late Stop(7) leaves the new sound alone.
    Voice v = _next++;
    _channelVoice[static_cast<size_t>(channel)] = v;
    return v;
}

int MixerAudioDevice::ChannelOf(Voice voice) const {
    // Voice 0 has to be refused before the search, because unused channels hold 0 and would match
    // it.
    if (!voice) return -1;
    auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    return it == _channelVoice.end() ? -1 : static_cast<int>(it - _channelVoice.begin());
}

void MixerAudioDevice::Stop(Voice voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        // Forgets the voice, so later calls with it find no channel.
        _channelVoice[static_cast<size_t>(ch)] = 0;
    }
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    int ch = ChannelOf(voice);
    // A voice that ran to its end stays in the table until its channel is reused, so the mixer is
    // asked as well. A paused channel still counts as playing.
    return ch >= 0 && Mix_Playing(ch);
}

void MixerAudioDevice::SetPaused(bool paused) {
    // Play reads this flag for sounds started later; the calls below reach only the channels in
    // use now.
    _paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace bw
