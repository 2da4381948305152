#include "Tools/SoundArchive/SoundArchivePacker.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"
#include "Tools/SoundArchive/SoundGroupList.h"
#include "Tools/SoundArchive/WavFile.h"

namespace {

bool ReadSoundData(const std::filesystem::path& folder, SoundArchiveSource::Sound& sound, std::string& error) {
    std::vector<uint8_t> bytes;
    WavFile wav;
    const std::filesystem::path file = folder / (sound.label + ".wav");
    if (!HostFile::ReadAll(file, bytes, error) || !WavFile::Parse(bytes, wav, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    sound.channels = wav.channels;
    sound.sampleRate = wav.sampleRate;
    sound.pcm = std::move(wav.pcm);
    return true;
}

}  // namespace

bool SoundArchivePacker::Pack(const std::filesystem::path& folder, const std::filesystem::path& groupList,
                              const std::filesystem::path& archive, std::string& error) {
    std::vector<uint8_t> listBytes;
    if (!HostFile::ReadAll(groupList, listBytes, error))
        return false;
    SoundArchiveSource source;
    if (!SoundGroupList::Parse(std::string(listBytes.begin(), listBytes.end()), source, error))
        return false;
    for (SoundArchiveSource::Sound& sound : source.sounds) {
        if (!ReadSoundData(folder, sound, error))
            return false;
    }
    SoundArchiveWriter::Output output;
    if (!SoundArchiveWriter::Write(source, output, error))
        return false;
    if (!HostFile::MakeParent(archive, error) || !HostFile::WriteAll(archive, output.archive, error))
        return false;
    for (const SoundArchiveWriter::Output::ExternalFile& file : output.externalFiles) {
        const std::filesystem::path path = archive.parent_path() / file.name;
        if (!HostFile::MakeParent(path, error) || !HostFile::WriteAll(path, file.bytes, error))
            return false;
    }
    return true;
}
