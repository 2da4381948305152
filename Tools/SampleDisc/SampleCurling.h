#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class XmlDocumentWriter;

// Curling's own content: the discipline's settings file (the stone physics on a sheet whose
// house lies past the hog line, and the four camera views), the red and the blue stone, the
// curling HUD's score, stones, portrait and hint items with their pictures, the texts of the
// HUD and of a throw's judgement and the computer's names; and the level (SampleCurlingLevel).
class SampleCurling {
public:
    using Picture = SampleTextures::Picture;

    static constexpr const char* SETTINGS_FILE = "common/Settings/Curling.txt";
    static constexpr const char* RED_STONE = "common/Levels/Curling/props/meshes/Curlingstone.gr2";
    static constexpr const char* BLUE_STONE = "common/Levels/Curling/props/meshes/Curlingstone2.gr2";
    static constexpr const char* TEXTURE_FOLDER = "common/Menu/Textures/CurlingHud";

    // The throw view: behind and above the thrower, looking down the sheet at the tee, the
    // thrower's head and shoulders at the bottom of the picture.
    static constexpr Vector3 THROW_VIEW_EYE{0.0f, 4.5f, 21.5f};
    static constexpr Vector3 THROW_VIEW_TARGET{0.0f, 0.0f, -12.0f};
    // The curling views' vertical field of view (radians, about 40 degrees): narrow enough that
    // the stones in the house, 33 m from the throw view, are seen as stones while aiming.
    static constexpr float FIELD_OF_VIEW = 0.7f;

    // Our own texts.
    enum Id : int {
        CAMERA_HINT = 93600,
        COMPUTER_TURN = 93601,
    };
    // The game's texts of a throw's judgement and its distance ("%distance%" in metres).
    enum GameText : int {
        HOG_LINE = 40000,
        OUT_OF_PLAY = 40001,
        BORDER = 40002,
        DISTANCE_TEXT = 40003,
        // The first of the computer opponent's three names.
        COMPUTER_NAME = 71017,
    };

    // After the end the player stands this far before the tee (towards the throwers), the
    // sweepers this far either side, and the camera looks at them from this far up the sheet
    // and this high, at a point this high over the ice and this far aside of them.
    static constexpr float FINISH_STAND_BEFORE_TEE = 2.0f;
    static constexpr float FINISH_SWEEPER_ASIDE = 1.4f;
    static constexpr float FINISH_SHOT_DISTANCE = 10.0f;
    static constexpr float FINISH_SHOT_HEIGHT = 6.0f;
    static constexpr float FINISH_LOOK_LIFT = 0.8f;
    static constexpr float FINISH_LOOK_ASIDE = 3.0f;

    // The opening and closing shots in the hall: the opening glides from high over the house
    // back up the sheet to the throw view, so that the player first sees where the stones go;
    // the closing, gliding a little across, frames the player and the sweepers whom the
    // post-race cutscene stands at the front of the house.
    static SampleCutscenes::Shots CutsceneShots();
    // The settings file's text: "Settings", the hall's "Light", the views' "Default Perspective
    // Controller", the controllers of "ThrowCamera", "FrontThrowCamera", "SlideCamera" and
    // "FinishCamera", and the aim arrow's "DirectionIndicator" (SampleCurlingArrow).
    static std::string SettingsText();
    // A stone of the side's colour standing on its centre.
    static Gr2ObjectPtr Stone(bool red);
    // The pictures by their file names under TEXTURE_FOLDER.
    static std::vector<std::pair<std::string, Picture>> Pictures();
    // The HUD menu's score, stone, portrait and hint items, written into the open menu.
    static void AddHudItems(XmlDocumentWriter& xml);
    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
