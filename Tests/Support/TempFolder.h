/*
 * Makes a uniquely named folder under the system temporary directory with mkdtemp and removes it
 * recursively on destruction. Tests fill and read it through the static file helpers and list it
 * with Contents.
 */
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "winter-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the made name.
        // On failure root stays an empty path.
        if (mkdtemp(pattern.data()) != nullptr) {
            root = pattern;
        }
    }
    ~TempFolder() {
        // The error_code overload keeps the destructor from throwing, even for an empty root.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return root; }

    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        // Missing parent folders are made first, so nested paths can be written directly.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        // A file that cannot be opened yields an empty string.
        return std::string(std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>());
    }

    // Every file and folder below the root, relative and with "/" delimiters.
    std::vector<std::string> Contents() const {
        std::vector<std::string> items;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
            items.push_back(item.path().lexically_relative(root).generic_string());
        }
        return items;
    }

private:
    std::filesystem::path root;
};
