#pragma once
#include "Library/Sound/SoundNameHash.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Util/Singleton.h"

#include <vector>

class AudioStream;

// Plays the archive's streams by name on three channels: 0 the music, 2 the commentator, 1
// unused. Game states also make free streams through it (wind, crowd and ambience loops),
// which it keeps at the current group and master volume. Names must be in the stream list.
class MusicPlayer : public Singleton<MusicPlayer> {
public:
    using Channel = MusicChannel;
    enum ChannelType : int {
        CHANNEL_MUSIC = 0,
        CHANNEL_UNUSED = 1,
        CHANNEL_VOICE = 2,
        CHANNEL_COUNT = 3,
    };

    ~MusicPlayer() override;

    // Reads the stream list, replacing the previous table. A line counts when it holds two
    // quoted strings: the first names a stream, which is also its label in the sound archive;
    // the second must be there and is not used. Lines of fewer than 3 characters and lines
    // beginning with "#" are skipped. A missing file leaves the table empty.
    void LoadMapping(const char* path);
    // Stops the channels, forgets the free streams (the sample manager deletes those left at
    // its exit) and frees the mapping table.
    void Exit();

    bool Contains(const char* name) const;
    // The archive label of a listed name, or null.
    const char* FindStream(const char* name) const;
    unsigned int GetMappingCount() const { return static_cast<unsigned int>(mapping.size()); }

    // A new stream of a listed name, not yet playing, or null; give it back with DestroyAudioStream.
    AudioStream* CreateAudioStream(const char* streamName);
    // Stops and destroys the stream; the caller's pointer becomes null.
    void DestroyAudioStream(AudioStream*& audioStream);

    // The volumes again, then the three channels.
    void Update(float deltaTime);
    // Every stream's volume again (group, master volume, overlay), then every channel's.
    void UpdateVolume();
    Channel* GetChannel(ChannelType type) { return &channels[type]; }
    unsigned int GetStreamCount() const { return static_cast<unsigned int>(streams.size()); }

private:
    friend class Singleton<MusicPlayer>;
    MusicPlayer() = default;


    Channel channels[CHANNEL_COUNT];
    SoundNameTable<std::string> mapping;
    std::vector<AudioStream*> streams;
};
