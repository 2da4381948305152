/*
 * Reads, writes and looks up the table that maps obstacle model names to bounce factors. Serialize
 * handles the entry count first. Then, by the serializer's mode, it resizes and edits, reads or
 * writes the rows, and each row serializes itself as a Matching section. Reading keeps the count
 * within 0..MAX_ENTRIES and accepts entries under the current or the older key.
 */
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

#include <cstdio>

namespace {

// Formats an entry key with its index into a fixed buffer; snprintf cuts a longer result short
// rather than overrun it.
struct EntryKey {
    EntryKey(const char* format, int index) { std::snprintf(text, sizeof(text), format, index); }
    char text[40];
};

} // namespace

void ObstacleBounceMapping::Matching::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("filename", "");
    serializer->Update("ModelName", modelName);
    serializer->Update("BounceFactor", &bounceFactor);
    serializer->SectionEnd();
}

void ObstacleBounceMapping::Register() {
    FactoryRegister<Object, ObstacleBounceMapping>::RegisterOnce(CLASS_NAME);
}

float ObstacleBounceMapping::GetBounceFactor(const String& modelName) const {
    // A linear search; with duplicate names the earlier entry wins.
    for (const Matching& entry : matching) {
        if (entry.modelName.CompareNoCase(modelName.c_str()) == 0) {
            return entry.bounceFactor;
        }
    }
    return 1.0f;
}

// Entries are read under the name the table writes, so that a file it wrote reads back; an
// entry not found so is looked for under the older name. A binary file holds the values in
// order without names: each entry is read once.
void ObstacleBounceMapping::ReadEntries(Serializer* serializer, int count) {
    matching.clear();
    for (int i = 0; i < count; ++i) {
        // Every index adds a row, even one found under neither name, so after reading the table
        // holds exactly count rows.
        Matching entry;
        serializer->Update(EntryKey(ENTRY_KEY, i).text, &entry);
        if (!serializer->IsBinary() && entry.modelName.IsEmpty()) {
            serializer->Update(EntryKey(OLD_ENTRY_KEY, i).text, &entry);
        }
        matching.push_back(entry);
    }
}

void ObstacleBounceMapping::UpdateEntries(Serializer* serializer, int count) {
    // Grows the table with default rows or drops its tail to match the count, then writes every
    // row.
    matching.resize(static_cast<size_t>(count));
    WriteEntries(serializer);
}

void ObstacleBounceMapping::WriteEntries(Serializer* serializer) {
    for (size_t i = 0; i < matching.size(); ++i) {
        serializer->Update(EntryKey(ENTRY_KEY, static_cast<int>(i)).text, &matching[i]);
    }
}

void ObstacleBounceMapping::Serialize(Serializer* serializer, const char* name) {
    int count = static_cast<int>(matching.size());
    serializer->Section(CLASS_NAME, name);
    serializer->Update("NumEntries", &count);
    // A file claiming 300 entries reads 256, and one claiming -5 reads none.
    if (serializer->IsReading() && (count < 0 || count > MAX_ENTRIES)) {
        const int kept = count < 0 ? 0 : MAX_ENTRIES;
        Warning("ObstacleBounceMapping of <%s>: entry count %d is outside 0 ... %d; %d entries are read\n",
                serializer->GetSourceName().c_str(), count, MAX_ENTRIES, kept);
        count = kept;
    }
    // Updating is tested before reading, so a serializer that reports both is handled as updating.
    if (serializer->IsUpdating()) {
        UpdateEntries(serializer, count);
    } else if (serializer->IsReading()) {
        ReadEntries(serializer, count);
    } else {
        WriteEntries(serializer);
    }
    serializer->SectionEnd();
}
