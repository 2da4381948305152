/*
 * Keeps the single store behind the NAND calls: the host root, the current storage directory, the
 * open files by handle, and the simulated results and free space. Every public method first takes
 * a CallScope, so calls are serialised by one mutex. Paths pass through Resolve, which is
 * CanonicalPath then HostPath, before any host call. An open file's content lives in memory from
 * Open until Close. Close alone writes it back through CommitFile, and only when something was
 * written.
 */
#include "Console/nand/NandStore.h"

#include "Console/nand/NandCommit.h"
#include "Console/nand/NandPath.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace nand {

namespace {

namespace fs = std::filesystem;

// What every call starts with: the store's lock, and the host's allocator for its memory.
struct CallScope {
    // Members are built in declaration order, so the host allocator scope begins before the lock
    // is taken and ends after the lock is released.
    explicit CallScope(std::mutex& lock) : hold(lock) {}
    HostAllocScope hostMemory;
    std::lock_guard<std::mutex> hold;
};

u64 BlocksOf(u64 bytes) {
    // Rounds up: 1 byte and 16384 bytes are one block each, 16385 bytes are two, and 0 bytes are
    // none.
    return (bytes + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE;
}

// The whole file into content; false when the host cannot read it.
bool ReadWhole(const std::string& hostPath, std::vector<u8>& content) {
    const int descriptor = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    content.clear();
    u8 chunk[4096];
    ssize_t got = 0;
    // A read returning 0 is the end of the file. A negative count is retried on EINTR and
    // otherwise ends in failure.
    while ((got = read(descriptor, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            close(descriptor);
            return false;
        }
        content.insert(content.end(), chunk, chunk + got);
    }
    close(descriptor);
    return true;
}

}  // namespace

NandStore& NandStore::Get() {
    // Never destroyed: files may still be closed while the process's statics go.
    HostAllocScope hostMemory;
    // Created once, thread-safely by the language's static initialisation, inside the host
    // allocator scope so the store's own memory comes from it.
    static NandStore* const store = new NandStore();
    return *store;
}

bool NandStore::SetRoot(const char* hostPath) {
    CallScope scope(lock);
    // The root is cleared first, so a refused folder leaves no root and later calls answer
    // NAND_RESULT_FATAL_ERROR.
    root.clear();
    if (hostPath == nullptr || hostPath[0] == '\0') {
        return false;
    }
    // The folder is made only when something is stored, so that a run that stores nothing
    // leaves no trace on the host.
    std::error_code error;
    const fs::path folder = fs::absolute(hostPath, error).lexically_normal();
    // A missing folder is accepted, since it is made later; an existing one must be a directory,
    // and any filesystem error refuses it.
    const bool usable = !error && (!fs::exists(folder, error) || fs::is_directory(folder, error));
    if (!usable || error) {
        OSReport("NAND: the storage folder %s cannot be used\n", hostPath);
        return false;
    }
    root = folder.string();
    // lexically_normal keeps a trailing slash, as in "/tmp/x/", and HostPath appends "/" before
    // every name, so the slash is dropped here. A lone "/" is kept.
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    return true;
}

s32 NandStore::Init() {
    CallScope scope(lock);
    if (root.empty()) {
        return NAND_RESULT_FATAL_ERROR;
    }
    // What an interrupted write-back left; the files themselves are whole.
    std::error_code error;
    std::vector<fs::path> partials;
    // Paths are collected first and removed after the walk, so the iterator never sees entries
    // vanish under it.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (it->is_regular_file(error) && IsPartialName(it->path().filename().string())) {
            partials.push_back(it->path());
        }
    }
    for (const fs::path& partial : partials) {
        fs::remove(partial, error);
    }
    // The current directory is reset to home even when home does not exist yet; MakeHome makes it
    // on the first create or change of directory.
    currentDir = NAND_HOME_DIR;
    return NAND_RESULT_OK;
}

s32 NandStore::MakeHome() const {
    std::error_code error;
    // create_directories also succeeds when the directories already exist, so each create and each
    // change of directory can call it.
    fs::create_directories(root + NAND_HOME_DIR, error);
    if (error) {
        OSReport("NAND: the home directory cannot be made: %s\n", error.message().c_str());
        return NAND_RESULT_UNKNOWN;
    }
    return NAND_RESULT_OK;
}

s32 NandStore::Refusal() const {
    if (simulatedResult != NAND_RESULT_OK) {
        return simulatedResult;
    }
    return root.empty() ? NAND_RESULT_FATAL_ERROR : NAND_RESULT_OK;
}

s32 NandStore::Resolve(const char* path, std::string& hostPath, std::string* canonical) const {
    std::string storagePath;
    const s32 result = CanonicalPath(path, currentDir, storagePath);
    if (result != NAND_RESULT_OK) {
        return result;
    }
    if (canonical != nullptr) {
        *canonical = storagePath;
    }
    return HostPath(root, storagePath, hostPath);
}

s32 NandStore::Find(const NANDFileInfo* info, OpenFile*& file) {
    const s32 refusal = Refusal();
    if (refusal != NAND_RESULT_OK) {
        return refusal;
    }
    const auto it = info != nullptr ? files.find(info->handle) : files.end();
    file = it != files.end() ? &it->second : nullptr;
    return file != nullptr ? NAND_RESULT_OK : NAND_RESULT_INVALID;
}

s32 NandStore::Create(const char* path, u8 permissions, bool directory) {
    CallScope scope(lock);
    std::string hostPath;
    s32 result = Refusal();
    if (result == NAND_RESULT_OK) {
        // Home is made before the path is resolved, so even the first create inside the home
        // directory finds its parent.
        result = MakeHome();
    }
    if (result == NAND_RESULT_OK) {
        result = Resolve(path, hostPath);
    }
    if (result != NAND_RESULT_OK) {
        return result;
    }
    // Any bit above the six NAND_PERM_ bits, 0x3F in all, is refused. The permitted bits are not
    // applied to the host file, which is always made 0600 or 0700.
    if (permissions > (NAND_PERM_OWNER_READ | NAND_PERM_OWNER_WRITE | NAND_PERM_GROUP_READ |
                       NAND_PERM_GROUP_WRITE | NAND_PERM_OTHER_READ | NAND_PERM_OTHER_WRITE)) {
        return NAND_RESULT_INVALID;
    }
    // O_EXCL makes an existing name fail with EEXIST rather than truncating it; mkdir fails the
    // same way for a taken name.
    const int made = directory ? mkdir(hostPath.c_str(), 0700)
                               : open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) {
        return errno == EEXIST ? NAND_RESULT_EXISTS
               : errno == ENOENT || errno == ENOTDIR ? NAND_RESULT_NOEXISTS
                                                     : NAND_RESULT_UNKNOWN;
    }
    if (!directory) {
        close(made);
    }
    return NAND_RESULT_OK;
}

s32 NandStore::Open(const char* path, NANDFileInfo* info, u8 access) {
    CallScope scope(lock);
    std::string hostPath;
    s32 result = Refusal();
    if (result == NAND_RESULT_OK) {
        result = info == nullptr || access < NAND_ACCESS_READ || access > NAND_ACCESS_RW
                     ? NAND_RESULT_INVALID
                     : Resolve(path, hostPath);
    }
    if (result != NAND_RESULT_OK) {
        return result;
    }
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0) {
        return NAND_RESULT_NOEXISTS;
    }
    if (!S_ISREG(status.st_mode)) {
        return NAND_RESULT_INVALID;
    }
    // The record starts at position 0. With NAND_ACCESS_READ or _RW it holds the whole old
    // content, and later reads and in-place writes work on that copy only.
    OpenFile file;
    file.hostPath = hostPath;
    file.access = access;
    // A file opened for writing alone is written anew: were it to start from the old content,
    // an old file longer than the new one would keep its tail after the close.
    if (access != NAND_ACCESS_WRITE && !ReadWhole(hostPath, file.content)) {
        return NAND_RESULT_UNKNOWN;
    }
    // Reusing a record that is still open drops its unsaved content rather than committing it, and
    // the record then gets a new handle.
    if (files.count(info->handle) != 0) {
        OSReport("NANDOpen: the file record was still open; that file is closed unsaved\n");
        files.erase(info->handle);
    }
    // Each open takes the next handle number, so a stale copy of a closed handle no longer finds
    // its entry.
    info->handle = nextHandle++;
    files.emplace(info->handle, std::move(file));
    return NAND_RESULT_OK;
}

s32 NandStore::Close(NANDFileInfo* info) {
    CallScope scope(lock);
    OpenFile* file = nullptr;
    if (const s32 result = Find(info, file); result != NAND_RESULT_OK) {
        return result;
    }
    // Nothing is written back unless a write happened, so opening with NAND_ACCESS_WRITE and
    // closing at once leaves the file as it was.
    const s32 result =
        file->written ? CommitFile(file->hostPath, file->content, commitHook) : NAND_RESULT_OK;
    // The record is dropped even when the commit failed; its content is lost and the host file
    // keeps what CommitFile left.
    files.erase(info->handle);
    info->handle = 0;
    return result;
}

s32 NandStore::Read(NANDFileInfo* info, void* buffer, u32 length) {
    CallScope scope(lock);
    OpenFile* file = nullptr;
    if (const s32 result = Find(info, file); result != NAND_RESULT_OK) {
        return result;
    }
    if ((file->access & NAND_ACCESS_READ) == 0) {
        return NAND_RESULT_ACCESS;
    }
    if (buffer == nullptr && length > 0) {
        return NAND_RESULT_INVALID;
    }
    // The position never exceeds the content size: Open starts at 0, Seek refuses positions past
    // the end, and Write grows the content to the new position. So this subtraction cannot wrap.
    const u32 available = static_cast<u32>(file->content.size()) - file->position;
    const u32 count = std::min({length, available, static_cast<u32>(INT32_MAX)});
    if (count > 0) {
        std::memcpy(buffer, file->content.data() + file->position, count);
    }
    file->position += count;
    return static_cast<s32>(count);
}

s32 NandStore::Write(NANDFileInfo* info, const void* buffer, u32 length) {
    CallScope scope(lock);
    OpenFile* file = nullptr;
    if (const s32 result = Find(info, file); result != NAND_RESULT_OK) {
        return result;
    }
    if ((file->access & NAND_ACCESS_WRITE) == 0) {
        return NAND_RESULT_ACCESS;
    }
    if ((buffer == nullptr && length > 0) || length > INT32_MAX) {
        return NAND_RESULT_INVALID;
    }
    const u64 end = u64{file->position} + length;
    // The ceiling is the home directory's whole room, 1024 blocks of 16384 bytes or 16 MiB; a
    // write ending past it changes nothing.
    if (end > u64{NAND_HOME_BLOCKS} * NAND_BLOCK_SIZE) {
        return NAND_RESULT_MAXBLOCKS;
    }
    if (end > file->content.size()) {
        // Since the position is at most the size, growing to end adds only the bytes about to be
        // copied, leaving no gap.
        file->content.resize(end);
    }
    if (length > 0) {
        std::memcpy(file->content.data() + file->position, buffer, length);
    }
    file->position = static_cast<u32>(end);
    file->written = true;
    return static_cast<s32>(length);
}

s32 NandStore::Seek(NANDFileInfo* info, s32 offset, s32 origin) {
    CallScope scope(lock);
    OpenFile* file = nullptr;
    if (const s32 result = Find(info, file); result != NAND_RESULT_OK) {
        return result;
    }
    s64 base = 0;
    switch (origin) {
        case NAND_SEEK_SET:
            break;
        case NAND_SEEK_CUR:
            base = file->position;
            break;
        case NAND_SEEK_END:
            base = static_cast<s64>(file->content.size());
            break;
        default:
            return NAND_RESULT_INVALID;
    }
    // The s32 offset and a base no larger than the content size cannot overflow an s64. For
    // example, position 10 with offset -11 from NAND_SEEK_CUR gives -1, which is refused; seeking
    // exactly to the end is allowed.
    const s64 target = base + offset;
    if (target < 0 || target > static_cast<s64>(file->content.size())) {
        return NAND_RESULT_INVALID;
    }
    file->position = static_cast<u32>(target);
    return static_cast<s32>(target);
}

s32 NandStore::Tell(NANDFileInfo* info, u32* position) {
    CallScope scope(lock);
    OpenFile* file = nullptr;
    if (const s32 result = Find(info, file); result != NAND_RESULT_OK) {
        return result;
    }
    if (position == nullptr) {
        return NAND_RESULT_INVALID;
    }
    *position = file->position;
    return NAND_RESULT_OK;
}

s32 NandStore::GetLength(NANDFileInfo* info, u32* length) {
    CallScope scope(lock);
    OpenFile* file = nullptr;
    if (const s32 result = Find(info, file); result != NAND_RESULT_OK) {
        return result;
    }
    if (length == nullptr) {
        return NAND_RESULT_INVALID;
    }
    *length = static_cast<u32>(file->content.size());
    return NAND_RESULT_OK;
}

s32 NandStore::Delete(const char* path) {
    CallScope scope(lock);
    std::string hostPath;
    std::string canonical;
    s32 result = Refusal();
    if (result == NAND_RESULT_OK) {
        result = Resolve(path, hostPath, &canonical);
    }
    if (result != NAND_RESULT_OK) {
        return result;
    }
    // The storage root itself is never deleted.
    if (canonical == "/") {
        return NAND_RESULT_ACCESS;
    }
    struct stat status {};
    if (lstat(hostPath.c_str(), &status) != 0) {
        return NAND_RESULT_NOEXISTS;
    }
    std::error_code error;
    fs::remove_all(hostPath, error);  // links inside are removed, never followed
    return error ? NAND_RESULT_UNKNOWN : NAND_RESULT_OK;
}

s32 NandStore::ChangeDir(const char* path) {
    CallScope scope(lock);
    std::string hostPath;
    std::string canonical;
    s32 result = Refusal();
    if (result == NAND_RESULT_OK) {
        result = MakeHome();
    }
    if (result == NAND_RESULT_OK) {
        result = Resolve(path, hostPath, &canonical);
    }
    if (result != NAND_RESULT_OK) {
        return result;
    }
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0) {
        return NAND_RESULT_NOEXISTS;
    }
    if (!S_ISDIR(status.st_mode)) {
        return NAND_RESULT_INVALID;
    }
    // The canonical form is stored, so later relative paths join onto an absolute path with no
    // doubled slashes.
    currentDir = canonical;
    return NAND_RESULT_OK;
}

s32 NandStore::GetCurrentDir(char* path) {
    CallScope scope(lock);
    return CopyPath(currentDir, path);
}

s32 NandStore::GetHomeDir(char* path) {
    CallScope scope(lock);
    return CopyPath(NAND_HOME_DIR, path);
}

s32 NandStore::CopyPath(const std::string& from, char* to) const {
    const s32 refusal = Refusal();
    if (refusal != NAND_RESULT_OK || to == nullptr) {
        return refusal != NAND_RESULT_OK ? refusal : NAND_RESULT_INVALID;
    }
    // A longer path is cut to 63 characters so the terminating zero still fits the caller's
    // NAND_MAX_PATH bytes.
    const std::size_t length = std::min<std::size_t>(from.size(), NAND_MAX_PATH - 1);
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
    return NAND_RESULT_OK;
}

NandStore::Usage NandStore::HomeUsage() const {
    Usage usage;
    std::error_code error;
    // Every entry below home, file or directory, counts as one inode, while only regular files add
    // blocks, each rounded up. A missing home ends the walk at once and gives empty usage.
    for (auto it = fs::recursive_directory_iterator(root + NAND_HOME_DIR, error);
         !error && it != fs::end(it); it.increment(error)) {
        ++usage.inodes;
        if (it->is_regular_file(error)) {
            usage.blocks += BlocksOf(it->file_size(error));
        }
    }
    return usage;
}

NandStore::Usage NandStore::HostFree() const {
    // The folder may not be made yet: its nearest existing parent is on the same disk.
    struct statvfs host {};
    fs::path folder = root;
    // Climbs toward "/" until statvfs succeeds; reaching a path with no relative part gives zero
    // free space.
    while (statvfs(folder.c_str(), &host) != 0) {
        if (!folder.has_relative_path()) {
            return {};
        }
        folder = folder.parent_path();
    }
    // The host's free fragments available to unprivileged users are converted to storage blocks,
    // rounded down: 100 fragments of 4096 bytes make 409600 bytes, which is 25 blocks.
    return {.blocks = u64{host.f_bavail} * host.f_frsize / NAND_BLOCK_SIZE, .inodes = host.f_favail};
}

s32 NandStore::Check(u32 blocks, u32 inodes, u32* answer) {
    CallScope scope(lock);
    const s32 refusal = Refusal();
    if (refusal != NAND_RESULT_OK || answer == nullptr) {
        return refusal != NAND_RESULT_OK ? refusal : NAND_RESULT_INVALID;
    }
    Usage homeFree;
    Usage systemFree;
    // Setting either simulated home value replaces both the home and the system figures, and a
    // negative member of the pair then counts as 0.
    if (simulatedFreeBlocks >= 0 || simulatedFreeInodes >= 0) {
        homeFree = {.blocks = static_cast<u64>(std::max(simulatedFreeBlocks, 0)),
                    .inodes = static_cast<u64>(std::max(simulatedFreeInodes, 0))};
        systemFree = homeFree;
    } else {
        const Usage used = HomeUsage();
        homeFree = {.blocks = NAND_HOME_BLOCKS - std::min<u64>(used.blocks, NAND_HOME_BLOCKS),
                    .inodes = NAND_HOME_INODES - std::min<u64>(used.inodes, NAND_HOME_INODES)};
        systemFree = HostFree();
    }
    // The simulated system figures are applied last, so they override both the real host space and
    // the simulated space above.
    if (simulatedSystemFreeBlocks >= 0 || simulatedSystemFreeInodes >= 0) {
        systemFree = {.blocks = static_cast<u64>(std::max(simulatedSystemFreeBlocks, 0)),
                      .inodes = static_cast<u64>(std::max(simulatedSystemFreeInodes, 0))};
    }
    *answer = (blocks > homeFree.blocks ? NAND_CHECK_HOME_INSSPACE : 0) |
              (inodes > homeFree.inodes ? NAND_CHECK_HOME_INSINODE : 0) |
              (blocks > systemFree.blocks ? NAND_CHECK_SYS_INSSPACE : 0) |
              (inodes > systemFree.inodes ? NAND_CHECK_SYS_INSINODE : 0);
    return NAND_RESULT_OK;
}

void NandStore::SimulateResult(s32 result) {
    CallScope scope(lock);
    simulatedResult = result;
}

void NandStore::SimulateFreeSpace(s32 blocks, s32 inodes) {
    CallScope scope(lock);
    simulatedFreeBlocks = blocks;
    simulatedFreeInodes = inodes;
}

void NandStore::SimulateSystemFreeSpace(s32 blocks, s32 inodes) {
    CallScope scope(lock);
    simulatedSystemFreeBlocks = blocks;
    simulatedSystemFreeInodes = inodes;
}

void NandStore::SetCommitHook(NANDCommitHook hook) {
    CallScope scope(lock);
    commitHook = hook;
}

}  // namespace nand
