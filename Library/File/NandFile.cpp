#include "Library/File/NandFile.h"

#include "Console/os/OSFatal.h"
#include "Console/os/OSThread.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/ResetRequests.h"

#include <cstring>

NandFile::~NandFile() {
    if (isOpen) {
        Close();
    }
}

long NandFile::Keep(long result) {
    lastResult = result;
    CheckResult(result);
    return result;
}

void NandFile::CheckResult(long result) {
    FatalErrorScreen::ErrorType type = FatalErrorScreen::ERROR_NAND_UNKNOWN;
    if (result == NAND_RESULT_CORRUPT) {
        type = FatalErrorScreen::ERROR_NAND_CORRUPT;
    } else if (result != NAND_RESULT_UNKNOWN) {
        return;
    }
    // A damaged or failing storage cannot be trusted with the profile again: the game stops
    // here, and neither reset nor the power-off routine is carried out from this screen. The
    // power button held down still cuts the console's power; the host's quit (the window
    // closed, SIGINT or SIGTERM) is that press here, so the process ends at once, with nothing
    // saved, rather than live on until it is killed.
    FatalErrorScreen* const screen = FatalErrorScreen::Instance();
    for (;;) {
        screen->Render(type, false);
        if (IsShutDownRequested()) {
            OSShutdownSystem();
        }
        OSYieldThread();
    }
}

bool NandFile::Open(const char* filename, const char* mode) {
    if (filename == nullptr || filename[0] == '\0' || mode == nullptr) {
        return false;
    }
    const bool reads = std::strchr(mode, 'r') != nullptr;
    const bool writes = std::strchr(mode, 'w') != nullptr;
    if (!reads && !writes) {
        return false;
    }
    const u8 access = reads && writes ? NAND_ACCESS_RW : reads ? NAND_ACCESS_READ : NAND_ACCESS_WRITE;
    isOpen = Keep(NANDOpen(filename, &fp, access)) == NAND_RESULT_OK;
    return isOpen;
}

bool NandFile::Close() {
    isOpen = false;
    return Keep(NANDClose(&fp)) == NAND_RESULT_OK;
}

unsigned int NandFile::Read(void* buffer, unsigned int length) {
    const long done = NANDRead(&fp, buffer, length);
    Keep(done < 0 ? done : NAND_RESULT_OK);
    return done < 0 ? 0 : static_cast<unsigned int>(done);
}

unsigned int NandFile::Write(const void* buffer, unsigned int length) {
    const long done = NANDWrite(&fp, buffer, length);
    Keep(done < 0 ? done : NAND_RESULT_OK);
    return done < 0 ? 0 : static_cast<unsigned int>(done);
}

unsigned int NandFile::Tell() {
    u32 position = 0;
    Keep(NANDTell(&fp, &position));
    return position;
}

unsigned int NandFile::Length() {
    u32 length = 0;
    Keep(NANDGetLength(&fp, &length));
    return length;
}

void NandFile::Seek(unsigned int offset, int origin) {
    const s32 from = origin == SEEK_ORIGIN_START ? NAND_SEEK_SET
                     : origin == SEEK_ORIGIN_END ? NAND_SEEK_END
                                                 : NAND_SEEK_CUR;
    const long position = NANDSeek(&fp, static_cast<s32>(offset), from);
    Keep(position < 0 ? position : NAND_RESULT_OK);
}
