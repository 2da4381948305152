#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gr2Writer/Gr2Object.h"

#include <filesystem>
#include <string>
#include <vector>

class TextSettingsWriter;

// The sample level's forest: one prop collection of fir trees in two rows down each side of the
// slope, with the tree's model and the layout model the editor lays the collection out from
// (one small triangle standing on each tree's place). Far trees turn into pictures well inside
// the fog, so that both kinds show.
class SampleTrees {
public:
    static constexpr const char* MODEL_SETTING = "<CP>/Levels/Sample/Props/SampleTree.gr2";
    static constexpr const char* MODEL_FILE = "common/Levels/Sample/Props/SampleTree.gr2";
    static constexpr const char* LAYOUT_SETTING = "<CP>/Levels/Sample/Props/SampleTreeLayout.gr2";
    static constexpr const char* LAYOUT_FILE = "common/Levels/Sample/Props/SampleTreeLayout.gr2";
    static constexpr const char* ELEMENT_NAME = "Forest";
    static constexpr float BILLBOARD_DISTANCE = 35.0f;
    // The tree's height and the radius of its crown's foot.
    static constexpr float HEIGHT = 4.5f;
    static constexpr float CROWN_RADIUS = 1.3f;

    // Where the trees stand, on the slope's surface.
    static std::vector<Vector3> Places();
    static Gr2ObjectPtr Tree();
    static Gr2ObjectPtr Layout();
    // The collection's block of the level's settings, with a tree on each place.
    static void AddTo(TextSettingsWriter& writer, const std::vector<Vector3>& places = Places());
    static bool Write(const std::filesystem::path& root, std::string& error);
};
