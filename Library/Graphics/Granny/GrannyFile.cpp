/*
 * Opens a model file either through the runtime's reader or as a pre-rebased image read into a
 * buffer. The file info stays available until Close frees whichever of the two was used.
 */
#include "Library/Graphics/Granny/GrannyFile.h"

#include "Library/File/FileSystem.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/Graphics/Granny/Granny.h"

GrannyFile::~GrannyFile() { Close(); }

bool GrannyFile::Open(const char* name, bool rawFormat) {
    // Closing first lets one object be reopened without keeping the previous file.
    Close();
    fileName = FileSystem::Instance()->DecodePath(name);
    const String path = GrannyScene::GetDataPath(fileName.c_str());
    if (!rawFormat) {
        GrannyFileReader* reader = Granny::Instance()->CreateGrannyFileReader(__FILE__, __LINE__, path.c_str());
        if (reader == nullptr) {
            return false;
        }
        grannyFile.reset(GrannyReadEntireFileFromReader(reader));
        // The reader is closed whether or not the read succeeded; its close callback closes the
        // file and deletes the record.
        GrannyCloseFileReader(reader);
    } else {
        const unsigned int length = FileSystem::Instance()->FileLength(path.c_str(), true);
        rawDataBuffer.resize(length);
        // An empty file or a short read fails and leaves no buffer behind.
        if (length == 0 || FileSystem::Instance()->OpenToMemory(path.c_str(), rawDataBuffer.data(), length) != length) {
            rawDataBuffer.clear();
            return false;
        }
        if (!GrannyRebasePointers(GrannyFileInfoType, rawDataBuffer.data(), rawDataBuffer.size(),
                                  rawDataBuffer.data(), true)) {
            rawDataBuffer.clear();
            return false;
        }
        // The root sits at the image start, so the info points into the buffer and lives only as
        // long as the buffer does.
        grannyFileInfo = reinterpret_cast<Gr2FileInfo*>(rawDataBuffer.data());
        isOpen = true;
        return true;
    }
    if (grannyFile == nullptr) {
        return false;
    }
    grannyFileInfo = GrannyGetFileInfo(grannyFile.get());
    isOpen = true;
    return true;
}

void GrannyFile::Close() {
    // Cleared first, since the info may point into the buffer freed below.
    grannyFileInfo = nullptr;
    GrannyFreeFile(grannyFile.release());
    rawDataBuffer.clear();
    rawDataBuffer.shrink_to_fit();
    isOpen = false;
}
