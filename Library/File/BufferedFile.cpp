/*
 * Serves reads of a wrapped file from a window that is refilled with aligned reads. Read copies
 * out of the window and calls FillWindow whenever the window is used up. FillWindow reads the
 * aligned block that holds the current position. Seek keeps the window when the new position falls
 * inside its valid bytes.
 */
#include "Library/File/BufferedFile.h"

#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsPowerOfTwo(unsigned int value) {
    // value & (value - 1) clears the lowest set bit, so the result is zero only when a single bit
    // is set; zero itself is ruled out first.
    return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

BufferedFile::BufferedFile(File* wrapped, unsigned int windowSize, unsigned int windowAlignment)
    : file(wrapped),
      fileLength(wrapped != nullptr ? wrapped->Length() : 0),
      alignment(IsPowerOfTwo(windowAlignment) ? windowAlignment : 1) {
    // Whole multiples of the alignment, at least one: a fill never asks for more than the
    // window holds.
    bufferSize = std::max(RoundUpToAlignment(windowSize, alignment), alignment);
    // The extra alignment bytes leave room to move the window's start up to the next aligned
    // address.
    bufferMemory = new char[bufferSize + alignment];
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(bufferMemory);
    // Moves up to the next multiple: with alignment 32 and an address 5 past a multiple, 27 bytes
    // are skipped. The outer modulo makes an already aligned address skip 0, not 32.
    buffer = bufferMemory + ((alignment - address % alignment) % alignment);
}

BufferedFile::~BufferedFile() {
    // Close hands the wrapped file to FileSystem::Close; the window memory is freed here either
    // way.
    if (file != nullptr) {
        Close();
    }
    delete[] bufferMemory;
}

bool BufferedFile::Open(const char*, const char*) {
    return false;
}

bool BufferedFile::Close() {
    if (file != nullptr) {
        FileSystem::Instance()->Close(file);
        file = nullptr;
    }
    EmptyWindow();
    return true;
}

bool BufferedFile::IsValid() {
    return file != nullptr && file->IsValid();
}

unsigned int BufferedFile::Read(void* destination, unsigned int length) {
    if (destination == nullptr) {
        return 0;
    }
    char* const out = static_cast<char*>(destination);
    unsigned int total = 0;
    while (total < length) {
        if (bufferDataIndex >= bufferDataLength) {
            FillWindow();
        }
        const unsigned int available =
            bufferDataLength > bufferDataIndex ? bufferDataLength - bufferDataIndex : 0;
        const unsigned int step = std::min(length - total, available);
        // The window is still empty after a fill, which happens at the file's end, after a failed
        // read or when the file is closed; the read ends short.
        if (step == 0) {
            break;
        }
        std::memcpy(out + total, buffer + bufferDataIndex, step);
        bufferDataIndex += step;
        currentPos += step;
        total += step;
    }
    return total;
}

// The window starts at the position rounded down to the alignment and reaches as far as the
// file and the window allow.
void BufferedFile::FillWindow() {
    EmptyWindow();
    if (file == nullptr || currentPos >= fileLength) {
        return;
    }
    // Example with alignment 32, window 4096, position 100 and length 150: misalignment 4, start
    // 96, wanted min(50, 4092) = 50, request 64. The window keeps min(got, 64, 54) bytes, and
    // reading resumes at index 4.
    const unsigned int misalignment = currentPos & (alignment - 1);
    const unsigned int start = currentPos - misalignment;
    const unsigned int wanted = std::min(fileLength - currentPos, bufferSize - misalignment);
    // misalignment + wanted never exceeds bufferSize, which is a multiple of the alignment, so
    // rounding up stays inside the window.
    const unsigned int request = RoundUpToAlignment(misalignment + wanted, alignment);
    file->Seek(start, SEEK_ORIGIN_START);
    const unsigned int got = file->Read(buffer, request);
    bufferFileStartPosition = start;
    // The count is cut at the file's end, so padding that a rounded request reads past it is never
    // delivered.
    bufferDataLength = std::min({got, request, fileLength - start});
    bufferDataIndex = misalignment;
}

void BufferedFile::EmptyWindow() {
    bufferDataIndex = 0;
    bufferDataLength = 0;
}

unsigned int BufferedFile::Write(const void* data, unsigned int length) {
    if (file != nullptr) {
        file->Write(data, length);
    }
    return 0;
}

bool BufferedFile::Eof() {
    return currentPos >= fileLength;
}

unsigned int BufferedFile::Tell() {
    return currentPos;
}

void BufferedFile::Seek(unsigned int offset, int origin) {
    if (!SeekTarget(currentPos, fileLength, offset, origin, currentPos)) {
        Message("BufferedFile::seek unknown mode(%d)\n", origin);
    }
    if (file != nullptr) {
        file->Seek(currentPos, SEEK_ORIGIN_START);
    }
    // The window is kept when the new position lies among its valid bytes; otherwise the next Read
    // refills it.
    const bool inWindow = currentPos >= bufferFileStartPosition &&
                          currentPos - bufferFileStartPosition < bufferDataLength;
    if (inWindow) {
        bufferDataIndex = currentPos - bufferFileStartPosition;
    } else {
        EmptyWindow();
    }
}

unsigned int BufferedFile::Length() {
    return fileLength;
}
