#pragma once
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <string>

// What the object writes with the game's text serializer, and a fresh object reading it back.
template <typename T>
std::string WriteThenRead(T& written, T& read, const char* name) {
    TextBufferFile file;
    {
        AsciiSerializer writer(&file, true);
        written.Serialize(&writer, name);
    }
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    read.Serialize(&reader, name);
    return file.GetText();
}
