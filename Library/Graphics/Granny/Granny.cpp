/*
 * Installs the runtime's hooks: file opening through the file system, memory from the program
 * heaps and silent logging. It opens files for the runtime through a reader record. Once the
 * accumulated update time passes an hour, it shifts every control clock back by that hour. Init
 * must run before the runtime opens files, and Exit unloads everything.
 */
#include "Library/Graphics/Granny/Granny.h"

#include "Library/File/FileSystem.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/Graphics/Granny/GrannyAllocator.h"
#include "Library/Graphics/Granny/GrannyGameFileReader.h"
#include "Library/Graphics/Granny/GrannyVertexLayout.h"

namespace {

// The runtime's memory comes from the program heaps, under the caller's heap hint and group.
void* AllocateForKit(const char*, int, std::size_t alignment, std::size_t size) {
    return GrannyAllocator::Allocate(alignment, size);
}

void FreeForKit(const char*, int, void* memory) { GrannyAllocator::Free(memory); }

GrannyFileReader* OpenForKit(const char* sourceFileName, int sourceLineNumber, const char* filename) {
    // Reaches the object through the singleton, since the kit calls a free function.
    return Granny::Instance()->CreateGrannyFileReader(sourceFileName, sourceLineNumber, filename);
}

// The texts are asked for as a debug build would print them; the release game shows nothing.
void DropKitMessage(int type, int origin, const char*, int, const char*, void*) {
    static_cast<void>(GrannyGetLogMessageTypeString(type));
    static_cast<void>(GrannyGetLogMessageOriginString(origin));
}

}  // namespace

// After an explicit Exit the flag is already clear, so this call does nothing.
Granny::~Granny() { Exit(); }

void Granny::Init() {
    if (isInitialized) {
        return;
    }
    recentreInterval = CLOCK_RECENTRE_INTERVAL;
    accumulatedClock = 0.0f;
    GrannySetDefaultFileReaderOpenCallback(OpenForKit);
    const GrannyLogCallback log{DropKitMessage, nullptr};
    GrannySetLogCallback(&log);
    GrannySetAllocator(AllocateForKit, FreeForKit);
    isInitialized = true;
}

GrannyFileReader* Granny::CreateGrannyFileReader(const char* sourceFileName, int sourceLineNumber,
                                                 const char* filename) const {
    File* const file = FileSystem::Instance()->Open(filename, "rb", FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return nullptr;
    }
    // kit is the record's first member, so its address is the record's own. The reader's callbacks
    // cast it back, and its Close deletes the record.
    GrannyGameFileReader* const reader = new GrannyGameFileReader;
    GrannyInitializeFileReader(sourceFileName, sourceLineNumber, GrannyGameFileReader::Close,
                               GrannyGameFileReader::Read, &reader->kit);
    reader->file = file;
    return &reader->kit;
}

void Granny::Exit() {
    if (!isInitialized) {
        return;
    }
    isInitialized = false;
    UnloadAll();
    FreeStl();
    GrannyVertexLayout::ClearNames();
}

void Granny::Update(float dt) {
    accumulatedClock += dt;
    // Takes off at most one interval per call: 3599.9 plus 0.2 leaves 0.1, counts one recentre and
    // moves the clocks back 3600 seconds.
    if (accumulatedClock > recentreInterval) {
        accumulatedClock -= recentreInterval;
        ++recentreCount;
        GrannyRecenterAllControlClocks(-recentreInterval);
    }
}
