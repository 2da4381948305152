#include "Fuzz/GameSettingsClasses.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Base/Object.h"
#include "Library/GameElements/GameElement.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A class the disc's settings files name, with the first file that names it.
using ClassesFound = std::map<std::pair<bool, std::string>, std::string>;

std::string ClassOfLine(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// Every block's class in every text file of the disc, by whether the block makes its object
// ("DYNAMIC OBJECT START") or fills one the game made ("OBJECT START"): the class is on the
// line after the start line.
ClassesFound ClassesOnTheDisc(const std::filesystem::path& disc) {
    ClassesFound found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(disc)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        bool afterStart = false;
        bool dynamic = false;
        while (std::getline(in, line)) {
            if (afterStart) {
                found.emplace(std::make_pair(dynamic, ClassOfLine(line)),
                              std::filesystem::relative(entry.path(), disc).string());
            }
            dynamic = line.rfind("DYNAMIC OBJECT START", 0) == 0;
            afterStart = dynamic || line.rfind("OBJECT START", 0) == 0;
        }
    }
    return found;
}

}  // namespace

// The game-settings fuzz target reads a block only into an object it made: every class the
// disc's settings files fill must be one it makes by class, and every class they make one the
// factories know once it has registered the game's elements.
TEST(GameSettingsClasses, EveryClassTheDiscsSettingsFilesHoldIsRead) {
    const TempFolder folder;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(folder.Path(), error)) << error;
    const ClassesFound classes = ClassesOnTheDisc(folder.Path());
    ASSERT_FALSE(classes.empty());
    GameSettingsClasses::RegisterElements();
    for (const auto& [key, file] : classes) {
        const auto& [dynamic, className] = key;
        if (dynamic) {
            EXPECT_TRUE(GenericFactory<GameElement>::Instance()->IsRegistered(className.c_str()) ||
                        GenericFactory<Object>::Instance()->IsRegistered(className.c_str()))
                << "no factory makes " << className << " (" << file << ")";
        } else {
            const GameSettingsClasses::Made made = GameSettingsClasses::Make(className.c_str());
            EXPECT_TRUE(made.owned != nullptr || made.shared != nullptr)
                << "the target does not make " << className << " (" << file << ")";
        }
    }
}
