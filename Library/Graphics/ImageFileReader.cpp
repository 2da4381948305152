/*
 * Opens a named file, passes it to a decoding callback, closes it, and warns when decoding fails.
 * A file that does not open returns null without a warning. ReadAll reads a whole open file into a
 * byte vector for such callbacks.
 */
#include "Library/Graphics/ImageFileReader.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"

Image* ImageFileReader::ReadNamed(const char* fileName, const char* kind, ReadFile read) {
    File* file = FileSystem::Instance()->Open(fileName, "rb", FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return nullptr;
    }
    Image* image = read(file);
    FileSystem::Instance()->Close(file);
    if (image == nullptr) {
        Warning("%s: '%s' does not decode\n", kind, fileName);
    }
    return image;
}

bool ImageFileReader::ReadAll(File* file, const char* kind, std::vector<u8>& bytes) {
    const u32 length = file->Length();
    bytes.resize(length);
    // On a short read the vector keeps its full length, with unread bytes value-initialised.
    if (file->Read(bytes.data(), length) != length) {
        Warning("%s: file cut short\n", kind);
        return false;
    }
    return true;
}
