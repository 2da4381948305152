#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's balance-board calibration screen: a panel over the dimmed screen with the
// step's description on top, the step's picture below it (the board to switch on, its sync
// button, stepping off, stepping on, measuring, success, failure, an empty battery) and the
// progress bar of the timed steps under the picture; with its pictures and texts.
class SampleCalibrationMenu {
public:
    static constexpr const char* MENU = "BalanceBoardCalibration";
    static constexpr int FIRST_TEXT = 20001;
    static constexpr int TEXT_COUNT = 20;
    static constexpr int PICTURE_SIZE = 128;

    // The picture drawn for the item; an empty picture for a name it does not know.
    static SampleTextures::Picture Draw(const std::string& item);
    static std::string MenuXml();
    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
