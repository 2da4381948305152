#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"

// Holds the menu colour theme and the fifteen named curves that the menu effects and the HUD
// evaluate. So far it creates and deletes the curve slots; the tweakable curves and the
// colour theme come with the menus.
class MenuHelper : public Singleton<MenuHelper>, public Object {
public:
    static constexpr int CURVE_COUNT = 15;

    ~MenuHelper() override;

    // Creates the fifteen curves.
    void Init();
    // Deletes them.
    void Exit();

    int GetCurveCount() const { return curveCount; }

private:
    friend class Singleton<MenuHelper>;
    MenuHelper() = default;

    int curveCount = 0;
};
