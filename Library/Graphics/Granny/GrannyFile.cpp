#include "Library/Graphics/Granny/GrannyFile.h"

#include "Library/File/FileSystem.h"
#include "Library/Gr2Reader/Gr2FileSystemReader.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Graphics/Granny/GrannyScene.h"

GrannyFile::~GrannyFile() { Close(); }

bool GrannyFile::Open(const char* name, bool rawFormat) {
    Close();
    fileName = FileSystem::Instance()->DecodePath(name);
    const String path = GrannyScene::GetDataPath(fileName.c_str());
    if (!rawFormat) {
        Gr2FileSystemReader reader(path.c_str());
        if (!reader.IsOpen()) {
            return false;
        }
        grannyFile = Gr2Reader::ReadEntireFileFromReader(reader);
    } else {
        const unsigned int length = FileSystem::Instance()->FileLength(path.c_str(), true);
        rawDataBuffer.resize(length);
        if (length == 0 || FileSystem::Instance()->OpenToMemory(path.c_str(), rawDataBuffer.data(), length) != length) {
            rawDataBuffer.clear();
            return false;
        }
        Gr2MemoryReader reader(rawDataBuffer.data(), rawDataBuffer.size());
        grannyFile = Gr2Reader::ReadEntireFileFromReader(reader);
    }
    if (grannyFile == nullptr) {
        return false;
    }
    grannyFileInfo = Gr2Reader::GetFileInfo(*grannyFile);
    isOpen = true;
    return true;
}

void GrannyFile::Close() {
    grannyFileInfo = nullptr;
    grannyFile.reset();
    rawDataBuffer.clear();
    rawDataBuffer.shrink_to_fit();
    isOpen = false;
}
