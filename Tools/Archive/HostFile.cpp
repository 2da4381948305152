/*
 * Reads a whole host file into a byte buffer, or replaces one with given bytes, and reports any
 * failure as a message naming the path. Write and WriteText first create the missing parent
 * folders, then write the file.
 */
#include "Tools/Archive/HostFile.h"

#include <fstream>
#include <system_error>

bool HostFile::ReadAll(const std::filesystem::path& source, std::vector<std::uint8_t>& bytes,
                       std::string& error) {
    std::error_code code;
    // The buffer is sized from this size and exactly that many bytes are read. A file that shrinks
    // in between makes the read fail.
    const std::uintmax_t size = std::filesystem::file_size(source, code);
    if (code) {
        error = "cannot read " + source.string() + ": " + code.message();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream stream(source, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + source.string();
        return false;
    }
    return true;
}

bool HostFile::WriteAll(const std::filesystem::path& destination,
                        std::span<const std::uint8_t> bytes, std::string& error) {
    // trunc drops any older and longer contents. A failed open also leaves the stream failed, so
    // the single check after close catches it.
    std::ofstream stream(destination, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a failed write of buffered bytes shows in the stream's state before the
    // check.
    stream.close();
    if (!stream) {
        error = "cannot write " + destination.string();
        return false;
    }
    return true;
}

bool HostFile::MakeParent(const std::filesystem::path& file, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    if (failure) {
        error = "cannot create " + file.parent_path().string() + ": " + failure.message();
        return false;
    }
    return true;
}

bool HostFile::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    // The folders are made first, because WriteAll cannot create them.
    return MakeParent(file, error) && WriteAll(file, bytes, error);
}

bool HostFile::WriteText(const std::filesystem::path& file, std::string_view text, std::string& error) {
    return Write(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}
