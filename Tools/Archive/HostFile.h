#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole-file reads and writes on the host, with a reason on failure.
class HostFile {
public:
    static bool ReadAll(const std::filesystem::path& source, std::vector<std::uint8_t>& bytes,
                        std::string& error);
    // Replaces the file's contents.
    static bool WriteAll(const std::filesystem::path& destination,
                         std::span<const std::uint8_t> bytes, std::string& error);
    // Creates the folders the file goes in, when missing.
    static bool MakeParent(const std::filesystem::path& file, std::string& error);
    // Writes the file where its folders may not be there yet: they are made first (what every
    // writer of a disc's or a fixture's files does).
    static bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);
    // The same with text, written as it stands (no line-end translation).
    static bool WriteText(const std::filesystem::path& file, std::string_view text, std::string& error);
};
