#pragma once
#include <filesystem>

// The sample level written to a disc folder of its own, made the disc's root while it lives;
// the folder goes when it does.
class LevelDisc {
public:
    LevelDisc();
    ~LevelDisc();
    LevelDisc(const LevelDisc&) = delete;
    LevelDisc& operator=(const LevelDisc&) = delete;

    bool IsWritten() const { return written; }
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
    bool written = false;
};
