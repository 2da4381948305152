/*
 * Produces a text listing of a sound archive: one line per sound, with its id, kind, label, format
 * and either its loop and external label or its data offset, then one line per group naming its
 * sounds. List validates the archive through the reader's init and chunk setup before reading
 * anything, and leaves listing untouched when that fails.
 */
#include "Tools/SoundArchive/SoundArchiveLister.h"

#include "Console/snd/SoundArchiveFileReader.h"

#include <sstream>

namespace {

void ListSound(const snd::SoundArchiveFileReader& reader, uint32_t id, std::ostringstream& out) {
    snd::SoundInfo sound;
    reader.ReadSoundInfo(id, &sound);
    out << id << (sound.kind == snd::SOUND_KIND_STREAM ? " stream " : " sample ")
        << reader.GetLabel(sound.labelIndex) << " channels " << sound.channels << " rate "
        << sound.sampleRate << " frames " << sound.FrameCount();
    if (sound.loop)
        out << " loop " << sound.loopStart;
    // When the sound has an external label, that label takes the place of the data offset in the
    // line.
    if (sound.externalLabelIndex != snd::NO_LABEL)
        out << " external " << reader.GetLabel(sound.externalLabelIndex);
    else
        out << " at " << sound.dataOffset;
    out << "\n";
}

}  // namespace

bool SoundArchiveLister::List(const std::vector<uint8_t>& archive, std::string& listing, std::string& error) {
    snd::SoundArchiveFileReader reader;
    // The size check comes first in the condition, so a truncated length is never passed to Init.
    const uint32_t length = static_cast<uint32_t>(archive.size());
    if (archive.size() > UINT32_MAX || !reader.Init(archive.data(), length) ||
        !reader.SetInfoChunk(archive.data() + reader.GetInfoChunkOffset(), reader.GetInfoChunkSize()) ||
        !reader.SetStringChunk(archive.data() + reader.GetLabelStringChunkOffset(),
                               reader.GetLabelStringChunkSize())) {
        error = "the game would refuse this archive";
        return false;
    }
    std::ostringstream out;
    for (uint32_t id = 0; id < reader.GetSoundCount(); ++id)
        ListSound(reader, id, out);
    for (uint32_t index = 0; index < reader.GetGroupCount(); ++index) {
        snd::GroupInfo group;
        reader.ReadGroupInfo(index, &group);
        out << "group " << reader.GetLabel(group.labelIndex);
        for (uint32_t item = 0; item < group.itemCount; ++item) {
            snd::SoundInfo sound;
            // Group items are sound ids, read back to get each sound's label.
            reader.ReadSoundInfo(reader.GetGroupItem(group, item), &sound);
            out << " " << reader.GetLabel(sound.labelIndex);
        }
        out << "\n";
    }
    listing = out.str();
    return true;
}
