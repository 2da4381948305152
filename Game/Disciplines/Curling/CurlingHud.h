#pragma once
#include "Game/Disciplines/Events/Team.h"
#include "Library/Util/String.h"

class Hud;
class HudCoinToss;
class HudGauge;
class HudImage;
class HudText;
class MenuItem;

// Curling's head-up display on the "CurlingHud" menu: the end's score, the eight stones of the
// side that throws with their state, that side's throw-strength gauge, the thrower's portrait,
// the remote hints, the computer's text, a red result text and a distance text that fade out,
// and the coin toss. The elements belong to the HUD; items the menu lacks stay inert.
class CurlingHud {
public:
    static constexpr const char* MENU_NAME = "CurlingHud";
    static constexpr int STONE_IMAGES_PER_TEAM = 8;
    // The frames of a stone image.
    enum StoneFrame : int {
        STONE_TO_COME = 0,
        STONE_CURRENT = 1,
        STONE_THROWN = 2,
    };

    explicit CurlingHud(Hud* newHud);
    CurlingHud(const CurlingHud&) = delete;
    CurlingHud& operator=(const CurlingHud&) = delete;

    // Fades the two texts: fully shown for the first half of their time, then linearly out.
    void Update(float deltaTime);
    // The HUD draws the elements.
    void Render() {}

    void SetScore(int a, int b);
    void SetRedText(const String& text, float time);
    void SetDistanceText(const char* text, float time);
    void SetThrowForce(float force);
    void Show(bool show);
    void ShowScore(bool show);
    void SetTeam(Team team);
    void SetThrower(int player, bool isComputer);
    // n = 1..8, the side's stone being thrown.
    void SetCurrentStone(int n);
    void ShowThrowImage(bool show);
    void SetThrowImageFrame(int frame);
    void ShowCamera(bool show);
    void ShowArrows(bool show);
    void ShowAiText(bool show);
    // The coin toss on the item "CoinToss", registered with the HUD; the caller keeps it.
    HudCoinToss* ShowCoinToss(bool show);

    bool showCamera = false;
    bool showArrows = false;
    Team currentTeam = TEAM_A;
    float totalTextShowTime = 3.0f;
    float remainingTextShowTime = 0.0f;
    float totalDistanceTextShowTime = 3.0f;
    float remainingDistanceTextShowTime = 0.0f;
    Hud* hud;
    // 0: "CurlingGauge" (side B), 1: "CurlingGauge2" (side A).
    HudGauge* gauge[2] = {};
    HudText* scoreText = nullptr;
    // 0..7 side B's stones, 8..15 side A's.
    HudImage* stoneImages[2 * STONE_IMAGES_PER_TEAM] = {};
    HudImage* throwImage = nullptr;
    HudText* redText = nullptr;
    HudText* distanceText = nullptr;

private:
    // The element of class T on the menu item of that name, shown and registered.
    template <class T>
    T* AddElement(const char* itemName);
    // Shows or hides a menu item of the HUD's menus; nothing when the menu lacks it.
    void ShowMenuItem(const char* itemName, bool show) const;
    static void Fade(HudText* text, float& remaining, float total, float deltaTime);
};
