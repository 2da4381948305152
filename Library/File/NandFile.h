#pragma once
#include "Console/nand/NAND.h"
#include "Library/File/File.h"

// The writable file kind: one file of the console's internal storage. Every storage result
// passes through CheckResult, which stops the game on the fatal error screen when the storage
// is damaged or fails; other failures answer false or 0 bytes and leave their code in
// GetLastResult for the save-game code to report.
class NandFile : public File {
public:
    NandFile() = default;
    // Closes the file when it is still open.
    ~NandFile() override;
    NandFile(const NandFile&) = delete;
    NandFile& operator=(const NandFile&) = delete;

    // mode: "r" reads, "w" writes, both do both; a mode with neither, and an empty name, fail
    // without asking the storage.
    bool Open(const char* filename, const char* mode) override;
    bool Close() override;
    bool IsValid() override { return isOpen; }
    unsigned int Read(void* buffer, unsigned int length) override;
    unsigned int Write(const void* buffer, unsigned int length) override;
    bool Eof() override { return Tell() >= Length(); }
    unsigned int Tell() override;
    // Any origin but the start and the end counts from the current position.
    void Seek(unsigned int offset, int origin) override;
    unsigned int Length() override;

    long GetLastResult() const { return lastResult; }

    // Returns at once unless the result says the storage is damaged (NAND_RESULT_CORRUPT) or
    // failing (NAND_RESULT_UNKNOWN): then the fatal error screen of that kind is shown for
    // good, and this never returns.
    static void CheckResult(long result);

private:
    // Keeps the result of a storage call and checks it.
    long Keep(long result);

    // For asynchronous use, which the operations here do not make.
    [[maybe_unused]] NANDCommandBlock block;
    [[maybe_unused]] bool isAsyncWriteDone = false;
    NANDFileInfo fp;
    bool isOpen = false;
    long lastResult = NAND_RESULT_OK;
};
