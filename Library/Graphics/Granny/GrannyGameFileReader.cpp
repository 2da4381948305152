#include "Library/Graphics/Granny/GrannyGameFileReader.h"

#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

void GrannyGameFileReader::Close(const char*, int, GrannyFileReader* reader) {
    GrannyGameFileReader* const game = reinterpret_cast<GrannyGameFileReader*>(reader);
    FileSystem::Instance()->Close(game->file);
    delete game;
}

// The file usually is read in order, so the seek (costly on a disc) is made only on a jump.
u32 GrannyGameFileReader::Read(const char*, int, GrannyFileReader* reader, u32 filePosition, u32 byteCount,
                               void* buffer) {
    File* const file = reinterpret_cast<GrannyGameFileReader*>(reader)->file;
    if (file->Tell() != filePosition) {
        file->Seek(filePosition, File::SEEK_ORIGIN_START);
    }
    return file->Read(buffer, byteCount);
}
