/*
 * Makes a fresh temporary folder, writes the sample level, its models, the crowd and the global
 * settings into it, and makes that folder the disc's root; the destructor clears the root and
 * deletes the folder.
 */
#include "Tools/LevelDemo/LevelDisc.h"

#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/SampleDisc/SampleGlobalSettings.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <cstdio>
#include <string>

LevelDisc::LevelDisc() {
    const HostAllocScope host;
    std::string pattern = (std::filesystem::temp_directory_path() / "level-demo-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; if it fails, root stays unset and written stays false.
    if (mkdtemp(pattern.data()) != nullptr) {
        root = pattern;
        std::string error;
        // The course's props are the sample crate; the crowd's resources are named in the
        // global settings.
        written = SampleLevel::Write(root, error) && SampleModels::Write(root, error) &&
                  SampleCrowd::Write(root, error) && SampleGlobalSettings::Write(root, error);
        if (!written) {
            std::fprintf(stderr, "level disc: %s\n", error.c_str());
        }
        // The root is set even when a writer failed, so callers check IsWritten.
        DVDSetRoot(root.c_str());
    }
}

LevelDisc::~LevelDisc() {
    DVDSetRoot(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
