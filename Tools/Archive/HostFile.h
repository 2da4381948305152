#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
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
};
