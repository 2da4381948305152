#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"

class Serializer;
class TweakableFunction;

// Holds the menu colour theme and the fifteen named curves that the menu effects and the HUD
// evaluate. The curves are read from the settings of the cast the program adds the helper to,
// so designers tune the menus' motion without a build; the theme is a path shortcut, so menu
// texture paths pick the theme's folder without knowing the colour.
class MenuHelper : public Singleton<MenuHelper>, public Object {
public:
    enum MenuColor : int {
        MC_GREY = 0,
        MC_BLUE = 1,
        MC_GREEN = 2,
        MC_ORANGE = 3,
        MC_RED = 4,
        MC_COUNT = 5,
    };

    enum SplineFunction : int {
        SKI_MOVE_X = 0,
        SKI_MOVE_Y = 1,
        SKI_MOVE_ALPHA = 2,
        SKI_MOVE_ANGLE = 3,
        BLOB_SCALE = 4,
        BLOB_ALPHA = 5,
        BLOB_ANGLE = 6,
        HUD_X = 7,
        HUD_Y = 8,
        HUD_SCALE = 9,
        HUD_ALPHA = 10,
        HUD_ANGLE = 11,
        TEXT_SCALE = 12,
        TEXT_ALPHA = 13,
        TEXT_ANGLE = 14,
    };

    static constexpr int CURVE_COUNT = 15;
    // The key of each curve in the settings, by SplineFunction.
    static const char* const NAMES[CURVE_COUNT];
    // The path shortcut that stands for the theme's texture folder.
    static constexpr const char* THEME_SHORTCUT = "<MC>";

    ~MenuHelper() override;

    // Creates the fifteen curves, empty until settings fill them, and sets the blue theme.
    void Init();
    // Destroys the curves and takes the theme shortcut away again.
    void Exit();

    // Section "MenuHelper": each curve in index order under its name.
    void Serialize(Serializer* serializer, const char* section) override;

    // The value of the curve at t; 0 for an index out of range or before Init.
    float Evaluate(float t, SplineFunction function);
    // Null for an index out of range or before Init.
    TweakableFunction* GetFunction(SplineFunction function) const;

    // Stores the colour and points the theme shortcut at its folder.
    void SetMenuColor(MenuColor menuColor);
    MenuColor GetMenuColor() const { return color; }
    // The folder name of a colour; grey (and anything unknown) shares blue's.
    static const char* GetThemeFolder(MenuColor menuColor);

    int GetCurveCount() const;

private:
    friend class Singleton<MenuHelper>;
    MenuHelper() = default;

    static bool IsFunction(int index) { return index >= 0 && index < CURVE_COUNT; }
    void SetThemeShortcut(const char* folder);
    void DestroyFunctions();

    MenuColor color = MC_GREY;
    // Kept for the HUD's choice of drawing; nothing reads it yet.
    int renderFunction = -1;
    TweakableFunction* functions[CURVE_COUNT] = {};
};
