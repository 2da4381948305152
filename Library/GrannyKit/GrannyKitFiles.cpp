#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/GrannyKit/GrannyKit.h"

Gr2File* GrannyReadEntireFileFromReader(Gr2FileReader& reader) {
    return Gr2Reader::ReadEntireFileFromReader(reader).release();
}

Gr2FileInfo* GrannyGetFileInfo(Gr2File* file) { return file != nullptr ? Gr2Reader::GetFileInfo(*file) : nullptr; }

void GrannyFreeFile(Gr2File* file) { delete file; }
