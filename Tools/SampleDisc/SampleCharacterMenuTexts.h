#pragma once
#include <string>
#include <utility>
#include <vector>

// The texts of the sample disc's character, control and event selection screens in the five
// languages: the game's own ids these screens read (option names, popup titles, stage,
// tournament and competition names) worded by the sample disc, and the sample's own captions.
class SampleCharacterMenuTexts {
public:
    // The sample's own ids.
    enum Id : int {
        SELECT_TITLE = 93400,
        CONTINUE = 93401,
        EDIT = 93402,
        DELETE = 93403,
        TROPHIES = 93404,
        HELP = 93405,
        CAREER_INFO = 93406,
        ROTATE_INFO = 93407,
        BACK = 93408,
        DELETE_QUESTION = 93409,
        YES = 93410,
        NO = 93411,
        OK = 93412,
        CUSTOMIZE_TITLE = 93413,
        OPTION_LABEL_FIRST = 93414,  // gender, hair style, eyes, mouth, hair colour, skin, outfit colour
        SAVE = 93421,
        CANCEL = 93422,
        FACE = 93423,
        BODY = 93424,
        CONTROLS_TITLE = 93425,
        REMOTE = 93426,
        BOARD = 93427,
        BOARD_QUESTION = 93428,
        REMOTES_TITLE = 93429,
        PLAYER_FIRST = 93430,  // "Player 1" to "Player 4"
        CAREER_TITLE = 93434,
        PLAY = 93435,
        CHOOSE_EVENT = 93436,
        TOURNAMENTS_TITLE = 93437,
        REMOVE = 93438,
        CUSTOM_POPUP_TITLE = 93439,
        OUTFIT = 93440,
        NAME = 93441,
    };
    static constexpr int OPTION_LABELS = 7;

    // The game's ids.
    static constexpr int PLAYER_CHOOSES = 12107;
    static constexpr int POPUP_TITLE_FIRST = 12120;
    static constexpr int STAGE_NAME_FIRST = 12310;
    // The stage label of the events that no career stage lists, counted from the first stage name.
    static constexpr int UNSTAGED_LABEL = 10;
    static constexpr int QUICKPLAY_TITLE = 12350;
    static constexpr int CUSTOM_TOURNAMENT_TITLE = 12402;
    static constexpr int TOURNAMENT_NAME_FIRST = 12500;
    static constexpr int COMPETITION_NAME_FIRST = 16000;
    static constexpr int REMOTES_INFO = 17101;
    static constexpr int GENDER_FIRST = 70101;
    static constexpr int NAME_KEYBOARD_TITLE = 70900;
    static constexpr int NEW_NAME = 72000;
    // Stage and tournament names the sample disc's selection screen words already.
    static constexpr int WORDED_STAGES = 3;
    static constexpr int WORDED_TOURNAMENTS = 2;

    static std::vector<std::pair<int, std::string>> Texts(int language);
};
