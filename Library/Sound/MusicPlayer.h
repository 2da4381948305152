#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

// The three-channel music player. So far it holds the mapping of stream names read from the
// stream list; the channels and their streams come with the rest of the sound.
class MusicPlayer : public Singleton<MusicPlayer> {
public:
    struct Mapping {
        String name;
        String stream;
    };

    // Reads the stream list, replacing the previous table. A line counts when it holds two
    // quoted strings: the first names a stream, which is also its label in the sound archive;
    // the second must be there and is not used. Lines of fewer than 3 characters and lines
    // beginning with "#" are skipped. A missing file leaves the table empty.
    void LoadMapping(const char* path);
    // Stops the channels and frees the mapping table.
    void Exit();

    // The stream of a mapped name, or null.
    const char* FindStream(const char* name) const;
    const std::vector<Mapping>& GetMappings() const { return mappings; }

private:
    friend class Singleton<MusicPlayer>;
    MusicPlayer() = default;

    void ParseLine(const char* line);

    std::vector<Mapping> mappings;
};
