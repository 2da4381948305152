/*
 * Replaces a host file's content at one stroke: the bytes go into a partial file beside it, that
 * file is flushed and renamed over the target, and the directory is then flushed so the rename
 * lasts. The optional hook is asked after each stage and can stop the sequence with its own
 * result. Host failures become NAND_RESULT_MAXBLOCKS or NAND_RESULT_UNKNOWN according to errno.
 */
#include "Console/nand/NandCommit.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace nand {

namespace {

constexpr const char* PARTIAL_PREFIX = ".";
constexpr const char* PARTIAL_SUFFIX = ".partial";

// ENOSPC and EDQUOT, a full disk or a full quota, both read as the storage being out of blocks.
s32 HostFailure() {
    return errno == ENOSPC || errno == EDQUOT ? NAND_RESULT_MAXBLOCKS : NAND_RESULT_UNKNOWN;
}

// All of length bytes, across short writes and interruptions.
bool WriteAll(int descriptor, const u8* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(descriptor, data, length);
        // A write interrupted by a signal is retried; a zero-byte write counts as a failure so the
        // loop cannot spin.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string DirectoryOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? std::string(".") : hostPath.substr(0, slash);
}

// The rename is only lasting once the directory that records it is on the disk.
bool FlushDirectory(const std::string& directory) {
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool flushed = fsync(descriptor) == 0;
    close(descriptor);
    return flushed;
}

// The partial file: made, filled and flushed, with the hook asked after each stage.
s32 WritePartial(const std::string& partial, const std::vector<u8>& content, NANDCommitHook hook) {
    const int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return HostFailure();
    }
    const auto ask = [hook](NANDCommitStep step) { return hook != nullptr ? hook(step) : NAND_RESULT_OK; };
    // The content is written in two halves only so the hook can stop between them: 10 bytes go as
    // 5 then 5, and 11 bytes as 5 then 6.
    const std::size_t half = content.size() / 2;
    s32 result = ask(NAND_COMMIT_PARTIAL_CREATED);
    if (result == NAND_RESULT_OK) {
        result = WriteAll(descriptor, content.data(), half) ? ask(NAND_COMMIT_HALF_WRITTEN) : HostFailure();
    }
    if (result == NAND_RESULT_OK) {
        result = WriteAll(descriptor, content.data() + half, content.size() - half)
                     ? ask(NAND_COMMIT_WRITTEN)
                     : HostFailure();
    }
    if (result == NAND_RESULT_OK) {
        result = fsync(descriptor) == 0 ? ask(NAND_COMMIT_FLUSHED) : HostFailure();
    }
    close(descriptor);
    return result;
}

}  // namespace

std::string PartialPath(const std::string& hostPath) {
    // For "a/b" slash is 2 and the result is "a/.b.partial"; with no slash the whole name gets the
    // prefix and suffix.
    const std::size_t slash = hostPath.rfind('/') + 1;  // npos + 1 is 0: no directory
    return hostPath.substr(0, slash) + PARTIAL_PREFIX + hostPath.substr(slash) + PARTIAL_SUFFIX;
}

bool IsPartialName(const std::string& name) {
    return name.starts_with(PARTIAL_PREFIX) && name.ends_with(PARTIAL_SUFFIX);
}

s32 CommitFile(const std::string& hostPath, const std::vector<u8>& content, NANDCommitHook hook) {
    const std::string partial = PartialPath(hostPath);
    s32 result = WritePartial(partial, content, hook);
    if (result == NAND_RESULT_OK && std::rename(partial.c_str(), hostPath.c_str()) != 0) {
        result = HostFailure();
    }
    if (result != NAND_RESULT_OK) {
        // Removing the partial file here is what leaves hostPath untouched, since the rename
        // either did not happen or failed.
        unlink(partial.c_str());
        return result;
    }
    // From here on the new content is in place, so a failure no longer takes it back.
    result = hook != nullptr ? hook(NAND_COMMIT_RENAMED) : NAND_RESULT_OK;
    // A failed directory flush is reported only when the hook did not already answer a failure.
    if (!FlushDirectory(DirectoryOf(hostPath)) && result == NAND_RESULT_OK) {
        result = HostFailure();
    }
    return result;
}

}  // namespace nand
