/*
 * Reads the group list line by line into a SoundArchiveSource, without any PCM. Each line is cut
 * at its first '#' and split on white space. Blank and comment-only lines are skipped but still
 * counted for the error's line number. The first word picks a sample, stream or group line, and a
 * group's remaining words are its sample labels, which are not checked here.
 */
#include "Tools/SoundArchive/SoundGroupList.h"

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool ParseNumber(const std::string& text, uint32_t& value) {
    // At most nine digits, so the value always fits in 32 bits and stoul cannot throw.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = static_cast<uint32_t>(std::stoul(text));
    return true;
}

// The words after the label of a sample or stream line.
bool ParseOptions(const std::vector<std::string>& words, SoundArchiveSource::Sound& sound) {
    for (size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "loop") {
            sound.loop = true;
            // The number after loop is optional. "loop intro" leaves the start at 0 and reads
            // "intro" as the next option, which fails.
            if (i + 1 < words.size() && ParseNumber(words[i + 1], sound.loopStart))
                ++i;
        } else if (words[i] == "external" && sound.stream && i + 1 < words.size()) {
            // The condition admits external only for a stream with a following word; external on a
            // sample falls to the failing branch.
            sound.externalFile = words[++i];
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SoundGroupList::Parse(const std::string& text, SoundArchiveSource& source, std::string& error) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        bool good = words.size() >= 2;
        if (good && (words[0] == "sample" || words[0] == "stream")) {
            SoundArchiveSource::Sound sound;
            sound.label = words[1];
            sound.stream = words[0] == "stream";
            good = ParseOptions(words, sound);
            source.sounds.push_back(sound);
        } else if (good && words[0] == "group") {
            source.groups.push_back({words[1], std::vector<std::string>(words.begin() + 2, words.end())});
        } else {
            good = false;
        }
        if (!good) {
            error = "line " + std::to_string(number) + ": not a sample, stream or group line";
            return false;
        }
    }
    return true;
}
