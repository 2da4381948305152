#pragma once
#include "Tests/Support/TempFolder.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

// The sample disc written once per test program (or once for all of them by CTest, handed down
// as below) and linked into each test's own folder.
// Writing it generates every sound, picture and model again, seconds of work under the
// sanitizers, and a dozen tests only read it; a test that needs the builder's own work (writing
// over an earlier disc, a folder that cannot be made) calls the builder itself.
//
// The files of the copy are hard links to the one written disc: a test may add files to its
// folder or replace them (the game's writes go to a temporary file renamed over the old one),
// but must not change a disc file in place.
//
// A whole-program test runs the program in a fresh copy of its test program (a death test),
// which would write the disc once more before each run: the program that wrote the disc hands
// its folder down to the copies it starts (in the environment), and they link from that one.
class WrittenSampleDisc {
public:
    // Puts the sample disc into `folder` (created when missing). False with the builder's or the
    // file system's reason.
    static bool CopyTo(const std::filesystem::path& folder, std::string& error) {
        const Written& disc = Once();
        if (!disc.built) {
            error = disc.error;
            return false;
        }
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        const auto both = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy(disc.path, folder, both | std::filesystem::copy_options::create_hard_links, failure);
        if (failure) {
            // A disc handed down from the build's folder may lie on another file system than
            // the test's temporary folder: copied there instead.
            failure.clear();
            std::filesystem::copy(disc.path, folder, both, failure);
        }
        if (failure) {
            error = "cannot link the sample disc into " + folder.string() + ": " + failure.message();
            return false;
        }
        return true;
    }

    // The environment variable that hands the written disc's folder down.
    static constexpr const char* VARIABLE = "WINTER_GAMES_WRITTEN_SAMPLE_DISC";

private:
    struct Written {
        Written() {
            const char* const handed = std::getenv(VARIABLE);
            if (handed != nullptr && std::filesystem::is_directory(handed)) {
                path = handed;
                built = true;
                return;
            }
            folder = std::make_unique<TempFolder>();
            path = folder->Path();
            built = SampleDiscBuilder().Build(path, error);
            if (built) {
                setenv(VARIABLE, path.c_str(), 1);
            }
        }
        // Only the program that wrote the disc owns its folder, and removes it when it ends.
        std::unique_ptr<TempFolder> folder;
        std::filesystem::path path;
        bool built = false;
        std::string error;
    };

    // Written on first use; removed when the program ends.
    static const Written& Once() {
        static const Written disc;
        return disc;
    }
};
