#pragma once
#include "Library/Base/Object.h"
#include "Library/Gr2Reader/Gr2File.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Util/String.h"

#include <memory>
#include <vector>

// One opened model file, read whole through the reader and kept while its templates live.
//
// The second road reads a "pre-rebased memory image" (the tools' writer makes them: one section,
// root first, pointers stored as offsets from the image start) into a buffer and rebases it in
// place; the kit checks every offset against the buffer and the tree as it checks a read file.
class GrannyFile : public Object {
public:
    GrannyFile() = default;
    ~GrannyFile() override;
    GrannyFile(const GrannyFile&) = delete;
    GrannyFile& operator=(const GrannyFile&) = delete;

    bool Open(const char* fileName, bool rawFormat);
    void Close();
    bool IsOpen() const { return isOpen; }
    Gr2FileInfo* GetGrannyFileInfo() const { return grannyFileInfo; }
    const String& GetFileName() const { return fileName; }

private:
    bool isOpen = false;
    std::unique_ptr<Gr2File> grannyFile;
    Gr2FileInfo* grannyFileInfo = nullptr;
    String fileName;
    std::vector<u8> rawDataBuffer;
};
