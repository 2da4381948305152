#pragma once
#include "Console/nand/NAND.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

// A storage root made for each test in a fresh temporary folder, initialised (the home
// directory exists and is current), with nothing simulated. The folder also holds
// "outside/secret.bin", which no storage path may reach.
class NandStorage : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        root = folder.Path() / "storage";
        TempFolder::WriteFile(folder.Path() / "outside" / "secret.bin", "secret");
        ASSERT_TRUE(NANDSetRoot(root.c_str()));
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    }

    void TearDown() override {
        NANDSimulateResult(NAND_RESULT_OK);
        NANDSimulateFreeSpace(-1, -1);
        NANDSimulateSystemFreeSpace(-1, -1);
        NANDSetCommitHook(nullptr);
    }

    // The host file behind a path of the home directory.
    std::filesystem::path HomeFile(const std::string& name) const {
        return root / std::string(NAND_HOME_DIR).substr(1) / name;
    }

    // Writes a whole file of the home directory through the storage.
    static s32 WriteWhole(const char* path, const std::string& text) {
        NANDFileInfo info;
        const s32 created = NANDCreate(path, NAND_PERM_OWNER_READ | NAND_PERM_OWNER_WRITE, 0);
        if (created != NAND_RESULT_OK && created != NAND_RESULT_EXISTS) {
            return created;
        }
        s32 result = NANDOpen(path, &info, NAND_ACCESS_WRITE);
        if (result != NAND_RESULT_OK) {
            return result;
        }
        result = NANDWrite(&info, text.data(), static_cast<u32>(text.size()));
        const s32 closed = NANDClose(&info);
        return result < 0 ? result : closed;
    }

    // A whole file read through the storage, or "<error N>".
    static std::string ReadWhole(const char* path) {
        NANDFileInfo info;
        const s32 opened = NANDOpen(path, &info, NAND_ACCESS_READ);
        if (opened != NAND_RESULT_OK) {
            return "<error " + std::to_string(opened) + ">";
        }
        u32 length = 0;
        NANDGetLength(&info, &length);
        std::string text(length, '\0');
        const s32 read = NANDRead(&info, text.data(), length);
        NANDClose(&info);
        return read == static_cast<s32>(length) ? text : "<short read>";
    }

    TempFolder folder;
    std::filesystem::path root;
};
