#pragma once
#include "Tests/Support/TempFolder.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <filesystem>
#include <string>
#include <system_error>

// The sample disc written once per test program and linked into each test's own folder.
// Writing it generates every sound, picture and model again, seconds of work under the
// sanitizers, and a dozen tests only read it; a test that needs the builder's own work (writing
// over an earlier disc, a folder that cannot be made) calls the builder itself.
//
// The files of the copy are hard links to the one written disc: a test may add files to its
// folder or replace them (the game's writes go to a temporary file renamed over the old one),
// but must not change a disc file in place.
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
        std::filesystem::copy(disc.folder.Path(), folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::create_hard_links |
                                  std::filesystem::copy_options::overwrite_existing,
                              failure);
        if (failure) {
            error = "cannot link the sample disc into " + folder.string() + ": " + failure.message();
            return false;
        }
        return true;
    }

private:
    struct Written {
        Written() { built = SampleDiscBuilder().Build(folder.Path(), error); }
        TempFolder folder;
        bool built = false;
        std::string error;
    };

    // Written on first use; removed when the program ends.
    static const Written& Once() {
        static const Written disc;
        return disc;
    }
};
