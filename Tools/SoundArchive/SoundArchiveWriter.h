#pragma once
#include "Tools/SoundArchive/SoundArchiveSource.h"

#include <cstdint>
#include <string>
#include <vector>

// Lays a sound archive out as the game reads it (Console/snd/SoundArchiveFormat.h): header,
// information chunk, label chunk, then the sound data, each sound's on a 32-byte boundary.
// External streams' data goes to files of their own.
class SoundArchiveWriter {
public:
    struct Output {
        std::vector<uint8_t> archive;
        struct ExternalFile {
            std::string name;
            std::vector<uint8_t> bytes;
        };
        std::vector<ExternalFile> externalFiles;
    };

    // False, with the reason in error, for a source the game could not read: a group naming
    // a missing sound or a stream, a sound without data, a channel count other than 1 or 2, a
    // loop start past the end.
    static bool Write(const SoundArchiveSource& source, Output& output, std::string& error);
};
