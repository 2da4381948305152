#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Generates a small, complete game disc of our own content: a folder laid out as the game
// reads its disc. Each kind of content the game learns to read adds its files here.
class SampleDiscBuilder {
public:
    // The file the game reads 32 bytes of to check that the drive works.
    static constexpr const char* PROBE_FILE = "wii/Sound/SoundArchive.rsid";
    static constexpr const char* COMMON_ARCHIVE = "data/VAZ.dat";
    // The configuration goes into the common archive: the game mounts it before it reads the
    // configuration, and the file system asks the archives before the disc.
    static constexpr const char* CONFIG_FILE = "common/config.xml";

    // Writes the disc into `root` (created when missing; files of an earlier build are
    // replaced). Answers false with a reason when a file cannot be written.
    bool Build(const std::filesystem::path& root, std::string& error) const;

    // The attributes of the configuration's start state, "name" first: the state and its
    // parameters (such as "competition" and "level").
    using StartState = std::vector<std::pair<std::string, std::string>>;
    // Writes the common archive into root with a configuration that starts the state; the
    // sample disc starts "StrapReminderState".
    static bool WriteCommonArchive(const std::filesystem::path& root, const StartState& start, std::string& error);

private:
    bool WriteProbeFile(const std::filesystem::path& root, std::string& error) const;
    // The loading screen's archive with its backgrounds.
    bool WriteLoadingScreenArchive(const std::filesystem::path& root, std::string& error) const;
    // The configuration of the sample disc: the start state and the data roots; the language
    // is left to the console's setting.
    static bool BuildConfig(const StartState& start, std::string& xml, std::string& error);
};
