#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What an archive is packed from: its sounds with their 16-bit PCM (host order, channels
// interleaved) and its groups of samples by label.
struct SoundArchiveSource {
    struct Sound {
        std::string label;
        bool stream = false;
        bool loop = false;
        uint32_t loopStart = 0;  // in frames
        uint32_t channels = 1;
        uint32_t sampleRate = 32000;
        std::vector<int16_t> pcm;
        // A stream only: the file next to the archive its data goes to; empty keeps it in the
        // archive.
        std::string externalFile;
    };
    struct Group {
        std::string label;
        std::vector<std::string> sounds;
    };

    std::vector<Sound> sounds;
    std::vector<Group> groups;
};
