/*
 * Turns a checked SoundArchiveSource into archive bytes and external stream files. CheckSource
 * first rejects what the game could not read. Write then sizes the information chunk from the
 * sound, group and item counts, and collects every label so the label chunk's size is fixed. Only
 * then does it append each sound's big-endian PCM after the chunks. Records are filled into the
 * information buffer as data offsets become known, and the header and both chunks are copied to
 * the front of the archive last.
 */
#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include "Console/os/ByteOrder.h"
#include "Console/snd/SoundArchiveFormat.h"

#include <algorithm>
#include <map>

namespace {

// Rounds up to a multiple of alignment, which must not be 0: 70 with 32 gives 96.
uint32_t RoundUp(size_t value, uint32_t alignment) {
    return static_cast<uint32_t>((value + alignment - 1) / alignment * alignment);
}

// Two bytes per sample, high byte first, whatever the host's order.
std::vector<uint8_t> BigPcm(const std::vector<int16_t>& pcm) {
    std::vector<uint8_t> bytes(pcm.size() * 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        WriteBig16(bytes.data() + i * 2, static_cast<uint16_t>(pcm[i]));
    return bytes;
}

// The label table: each text once, in the order first asked for.
class Labels {
public:
    uint32_t Index(const std::string& text) {
        const auto found = indices.find(text);
        if (found != indices.end())
            return found->second;
        texts.push_back(text);
        return indices[text] = static_cast<uint32_t>(texts.size() - 1);
    }
    // Lays out a header, then one 4-byte entry per text giving that text's offset from the chunk's
    // start, then the zero-ended texts. With two texts, the first text starts at the header size
    // plus 8.
    std::vector<uint8_t> Chunk() const {
        const uint32_t tableEnd = snd::ARCHIVE_LABEL_HEADER_SIZE + static_cast<uint32_t>(texts.size()) * 4;
        std::vector<uint8_t> chunk(tableEnd);
        std::memcpy(chunk.data(), "LABL", 4);
        WriteBig32(chunk.data() + 8, static_cast<uint32_t>(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) {
            // The chunk's current size is where this text is about to be appended.
            WriteBig32(chunk.data() + snd::ARCHIVE_LABEL_HEADER_SIZE + i * 4, static_cast<uint32_t>(chunk.size()));
            chunk.insert(chunk.end(), texts[i].begin(), texts[i].end());
            chunk.push_back(0);
        }
        chunk.resize(RoundUp(chunk.size(), snd::ARCHIVE_CHUNK_SIZE_ALIGN));
        WriteBig32(chunk.data() + 4, static_cast<uint32_t>(chunk.size()));
        return chunk;
    }

private:
    std::vector<std::string> texts;
    std::map<std::string, uint32_t> indices;
};

bool CheckSource(const SoundArchiveSource& source, std::string& error) {
    std::map<std::string, const SoundArchiveSource::Sound*> byLabel;
    for (const SoundArchiveSource::Sound& sound : source.sounds) {
        // Guarded so that 0 channels gives 0 frames instead of dividing by zero; such a sound is
        // rejected just below.
        const uint32_t frames = sound.channels == 0 ? 0 : static_cast<uint32_t>(sound.pcm.size() / sound.channels);
        if (sound.channels < 1 || sound.channels > 2 || frames == 0 ||
            sound.pcm.size() % sound.channels != 0 || sound.loopStart >= frames ||
            sound.sampleRate == 0 || sound.sampleRate > snd::ARCHIVE_MAX_SAMPLE_RATE) {
            error = "sound " + sound.label + " has no usable data, channels, rate or loop start";
            return false;
        }
        if (!sound.stream && !sound.externalFile.empty()) {
            error = "sample " + sound.label + " cannot lie in an external file";
            return false;
        }
        byLabel[sound.label] = &sound;
    }
    // Every group entry must name a listed sound that is not a stream, so SoundIndex later always
    // finds it.
    for (const SoundArchiveSource::Group& group : source.groups) {
        for (const std::string& label : group.sounds) {
            const auto found = byLabel.find(label);
            if (found == byLabel.end() || found->second->stream) {
                error = "group " + group.label + " names " + label + ", which is no sample";
                return false;
            }
        }
    }
    return true;
}

// Returns the index of the first sound with this label. Write calls it only after CheckSource, so
// the fallback of 0 is not reached.
size_t SoundIndex(const SoundArchiveSource& source, const std::string& label) {
    for (size_t i = 0; i < source.sounds.size(); ++i) {
        if (source.sounds[i].label == label)
            return i;
    }
    return 0;
}

}  // namespace

bool SoundArchiveWriter::Write(const SoundArchiveSource& source, Output& output, std::string& error) {
    if (!CheckSource(source, error))
        return false;
    Labels labels;
    const uint32_t soundCount = static_cast<uint32_t>(source.sounds.size());
    const uint32_t groupCount = static_cast<uint32_t>(source.groups.size());
    // The sound labels of all groups together make up the item table: one 4-byte sound index per
    // entry.
    uint32_t itemCount = 0;
    for (const SoundArchiveSource::Group& group : source.groups)
        itemCount += static_cast<uint32_t>(group.sounds.size());

    const uint32_t soundTable = snd::ARCHIVE_INFO_HEADER_SIZE;
    const uint32_t groupTable = soundTable + soundCount * snd::ARCHIVE_SOUND_RECORD_SIZE;
    const uint32_t itemTable = groupTable + groupCount * snd::ARCHIVE_GROUP_RECORD_SIZE;
    // The three tables lie back to back after the information header, and the whole is padded to
    // the chunk alignment; the padding bytes stay 0.
    std::vector<uint8_t> info(RoundUp(itemTable + itemCount * 4, snd::ARCHIVE_CHUNK_SIZE_ALIGN));
    std::memcpy(info.data(), "INFO", 4);
    WriteBig32(info.data() + 4, static_cast<uint32_t>(info.size()));
    WriteBig32(info.data() + 8, soundCount);
    WriteBig32(info.data() + 12, soundTable);
    WriteBig32(info.data() + 16, groupCount);
    WriteBig32(info.data() + 20, groupTable);
    WriteBig32(info.data() + 24, itemCount);
    WriteBig32(info.data() + 28, itemTable);

    // Labels first, so the label chunk's size and with it the data's place are known.
    for (const SoundArchiveSource::Sound& sound : source.sounds) {
        labels.Index(sound.label);
        if (!sound.externalFile.empty())
            labels.Index(sound.externalFile);
    }
    for (const SoundArchiveSource::Group& group : source.groups)
        labels.Index(group.label);
    const std::vector<uint8_t> labelChunk = labels.Chunk();

    const uint32_t infoOffset = snd::ARCHIVE_HEADER_SIZE;
    const uint32_t labelOffset = infoOffset + static_cast<uint32_t>(info.size());
    std::vector<uint8_t>& archive = output.archive;
    // Zeroed space for the header and both chunks; their bytes are copied in at the end, and sound
    // data is appended after this space.
    archive.assign(labelOffset + labelChunk.size(), 0);
    output.externalFiles.clear();

    for (uint32_t id = 0; id < soundCount; ++id) {
        const SoundArchiveSource::Sound& sound = source.sounds[id];
        const std::vector<uint8_t> data = BigPcm(sound.pcm);
        uint32_t dataOffset = 0;
        uint32_t externalLabel = snd::NO_LABEL;
        if (sound.externalFile.empty()) {
            // Each sound's data starts at the archive's current end, which the resize below keeps
            // on a data-alignment boundary.
            dataOffset = static_cast<uint32_t>(archive.size());
            archive.insert(archive.end(), data.begin(), data.end());
            archive.resize(RoundUp(archive.size(), snd::ARCHIVE_DATA_ALIGN));
        } else {
            // This label is already in the table from the label pass, so the call returns the
            // existing index and the label chunk built above stays valid.
            externalLabel = labels.Index(sound.externalFile);
            std::vector<uint8_t> padded = data;
            padded.resize(RoundUp(padded.size(), snd::ARCHIVE_DATA_ALIGN));
            output.externalFiles.push_back({sound.externalFile, padded});
        }
        uint8_t* record = info.data() + soundTable + id * snd::ARCHIVE_SOUND_RECORD_SIZE;
        WriteBig32(record, labels.Index(sound.label));
        record[4] = sound.stream ? snd::SOUND_KIND_STREAM : snd::SOUND_KIND_SAMPLE;
        record[5] = sound.loop ? snd::SOUND_FLAG_LOOP : 0;
        record[6] = static_cast<uint8_t>(sound.channels);
        WriteBig32(record + 8, sound.sampleRate);
        WriteBig32(record + 12, dataOffset);
        // The record holds the unpadded byte count. For an external stream the offset stays 0 and
        // the external label names the file.
        WriteBig32(record + 16, static_cast<uint32_t>(data.size()));
        WriteBig32(record + 20, sound.loopStart);
        WriteBig32(record + 24, externalLabel);
    }
    uint32_t item = 0;
    for (uint32_t index = 0; index < groupCount; ++index) {
        const SoundArchiveSource::Group& group = source.groups[index];
        uint8_t* record = info.data() + groupTable + index * snd::ARCHIVE_GROUP_RECORD_SIZE;
        WriteBig32(record, labels.Index(group.label));
        // Groups take consecutive runs of the item table: with groups of 2 and 3 sounds, the first
        // starts at item 0 and the second at item 2.
        WriteBig32(record + 4, item);
        WriteBig32(record + 8, static_cast<uint32_t>(group.sounds.size()));
        for (const std::string& label : group.sounds)
            WriteBig32(info.data() + itemTable + 4 * item++, static_cast<uint32_t>(SoundIndex(source, label)));
    }

    uint8_t* header = archive.data();
    std::memcpy(header, "WSAR", 4);
    WriteBig16(header + 4, snd::ARCHIVE_BYTE_ORDER_MARK);
    WriteBig16(header + 6, snd::ARCHIVE_VERSION);
    // Written only now, once all in-archive data has been appended.
    WriteBig32(header + 8, static_cast<uint32_t>(archive.size()));
    WriteBig16(header + 12, snd::ARCHIVE_HEADER_SIZE);
    WriteBig16(header + 14, 2);
    WriteBig32(header + 16, infoOffset);
    WriteBig32(header + 20, static_cast<uint32_t>(info.size()));
    WriteBig32(header + 24, labelOffset);
    WriteBig32(header + 28, static_cast<uint32_t>(labelChunk.size()));
    // The information chunk is copied last because the sound and group records were filled into it
    // above.
    std::copy(info.begin(), info.end(), archive.begin() + infoOffset);
    std::copy(labelChunk.begin(), labelChunk.end(), archive.begin() + labelOffset);
    return true;
}
