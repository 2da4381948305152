/*
 * Builds a sound archive from a group list and WAV files and writes it to disk. Pack reads the
 * list and, for each sound it names, reads <label>.wav from the folder into a map keyed by label.
 * It then hands the list's text and the map to PackFiles. PackFiles parses the list again and
 * fills each sound's channels, rate and PCM from its WAV. It has SoundArchiveWriter lay out the
 * archive, then writes the archive and any external stream files.
 */
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"
#include "Tools/SoundArchive/SoundGroupList.h"
#include "Tools/SoundArchive/WavFile.h"

namespace {

bool TakeSoundData(const SoundArchivePacker::WavFiles& wavFiles, SoundArchiveSource::Sound& sound,
                   std::string& error) {
    // The WAV is found by the sound's label alone. The loop and stream settings stay as the list
    // gave them; only channels, rate and PCM come from the file.
    const auto file = wavFiles.find(sound.label);
    WavFile wav;
    if (file == wavFiles.end()) {
        error = sound.label + ".wav is missing";
        return false;
    }
    if (!WavFile::Parse(file->second, wav, error)) {
        error = sound.label + ".wav: " + error;
        return false;
    }
    sound.channels = wav.channels;
    sound.sampleRate = wav.sampleRate;
    sound.pcm = std::move(wav.pcm);
    return true;
}

bool WriteOutput(const SoundArchiveWriter::Output& output, const std::filesystem::path& archive,
                 std::string& error) {
    // External files are named relative to the archive's folder. Writing stops at the first
    // failure, so files written before it stay on disk.
    if (!HostFile::MakeParent(archive, error) || !HostFile::WriteAll(archive, output.archive, error))
        return false;
    for (const SoundArchiveWriter::Output::ExternalFile& file : output.externalFiles) {
        const std::filesystem::path path = archive.parent_path() / file.name;
        if (!HostFile::MakeParent(path, error) || !HostFile::WriteAll(path, file.bytes, error))
            return false;
    }
    return true;
}

}  // namespace

bool SoundArchivePacker::Pack(const std::filesystem::path& folder, const std::filesystem::path& groupList,
                              const std::filesystem::path& archive, std::string& error) {
    std::vector<uint8_t> listBytes;
    if (!HostFile::ReadAll(groupList, listBytes, error))
        return false;
    const std::string list(listBytes.begin(), listBytes.end());
    SoundArchiveSource source;
    if (!SoundGroupList::Parse(list, source, error))
        return false;
    WavFiles wavFiles;
    for (const SoundArchiveSource::Sound& sound : source.sounds) {
        const std::filesystem::path file = folder / (sound.label + ".wav");
        if (!HostFile::ReadAll(file, wavFiles[sound.label], error))
            return false;
    }
    return PackFiles(wavFiles, list, archive, error);
}

bool SoundArchivePacker::PackFiles(const WavFiles& wavFiles, const std::string& groupList,
                                   const std::filesystem::path& archive, std::string& error) {
    SoundArchiveSource source;
    if (!SoundGroupList::Parse(groupList, source, error))
        return false;
    for (SoundArchiveSource::Sound& sound : source.sounds) {
        if (!TakeSoundData(wavFiles, sound, error))
            return false;
    }
    SoundArchiveWriter::Output output;
    return SoundArchiveWriter::Write(source, output, error) && WriteOutput(output, archive, error);
}
