#pragma once
#include "Tools/SoundArchive/SoundArchiveSource.h"

#include <filesystem>
#include <string>

// The sample disc's sound, our own: tones, chimes, a wind of filtered noise, cheers and two
// short tunes, packed into the sound archive; the list files that name the events of the
// shared group, of the voice-over banks and of the showcase's states, the stream list, and the
// events' settings.
class SampleSounds {
public:
    static constexpr const char* ARCHIVE_FILE = "wii/Sound/SoundArchive.brsar";
    static constexpr const char* STREAM_LIST = "common/Sound/streams.txt";
    static constexpr unsigned int SAMPLE_RATE = 32000;

    // The showcase's sounds.
    static constexpr const char* MUSIC_SNOW = "STRM_MUSIC_SNOW";
    static constexpr const char* MUSIC_ICE = "STRM_MUSIC_ICE";
    static constexpr const char* CHIME = "WSD_CHIME";
    static constexpr const char* WIND = "WSD_SHOWCASE_WIND";
    static constexpr const char* WHOOSH = "WSD_SHOWCASE_SWITCH";

    // The archive's content: the samples by group, the streams.
    static SoundArchiveSource BuildSource();
    static bool Write(const std::filesystem::path& root, std::string& error);

private:
    static bool WriteArchive(const std::filesystem::path& root, std::string& error);
    static bool WriteLists(const std::filesystem::path& root, std::string& error);
    static bool WriteSettings(const std::filesystem::path& root, std::string& error);
};
