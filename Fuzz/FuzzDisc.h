#pragma once
#include "Console/dvd/DVD.h"
#include "Tests/Support/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// The disc of a fuzz target that reads its input as a file: a fresh folder made the disc's
// root, removed with everything in it when the program ends.
class FuzzDisc {
public:
    // Makes the disc with the folder the input goes in; once, from LLVMFuzzerInitialize.
    // Aborts when the disc cannot be made.
    static void Mount(const char* folder) {
        const std::filesystem::path& root = Root().Path();
        if (root.empty()) {
            std::abort();
        }
        std::filesystem::create_directories(root / folder);
        if (!DVDSetRoot(root.c_str())) {
            std::abort();
        }
    }

    // Replaces the file at path, below the disc's root, with the input.
    static void Write(const char* path, const std::uint8_t* data, std::size_t size) {
        std::ofstream out(Root().Path() / path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    static const TempFolder& Root() {
        static const TempFolder root;
        return root;
    }
};
