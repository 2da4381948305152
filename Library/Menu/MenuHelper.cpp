#include "Library/Menu/MenuHelper.h"

#include "Library/CommonSettings.h"
#include "Library/Curves/TweakableFunction.h"
#include "Library/File/FileSystem.h"
#include "Library/Serialization/Serializer.h"

const char* const MenuHelper::NAMES[CURVE_COUNT] = {
    "SkiMoveX",  "SkiMoveY",  "SkiMoveAlpha", "SkiMoveAngle", "BlobScale",
    "BlobAlpha", "BlobAngle", "HudX",         "HudY",         "HudScale",
    "HudAlpha",  "HudAngle",  "TextScale",    "TextAlpha",    "TextAngle",
};

MenuHelper::~MenuHelper() {
    DestroyFunctions();
}

void MenuHelper::Init() {
    // A second Init starts from fresh curves rather than leaking the first ones.
    DestroyFunctions();
    for (TweakableFunction*& function : functions) {
        function = new TweakableFunction();
    }
    color = MC_GREY;
    SetThemeShortcut(GetThemeFolder(MC_BLUE));
}

void MenuHelper::Exit() {
    DestroyFunctions();
    // The shortcut would otherwise outlive the helper and win over the next one set.
    FileSystem::Instance()->RemoveShortcut(THEME_SHORTCUT);
}

void MenuHelper::DestroyFunctions() {
    for (TweakableFunction*& function : functions) {
        delete function;
        function = nullptr;
    }
}

void MenuHelper::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuHelper", section);
    for (int i = 0; i < CURVE_COUNT; ++i) {
        if (functions[i] != nullptr) {
            serializer->Hint("popup", "");
            serializer->Update(NAMES[i], functions[i]);
        }
    }
    serializer->SectionEnd();
}

TweakableFunction* MenuHelper::GetFunction(SplineFunction function) const {
    return IsFunction(function) ? functions[function] : nullptr;
}

float MenuHelper::Evaluate(float t, SplineFunction function) {
    TweakableFunction* const curve = GetFunction(function);
    return curve != nullptr ? curve->Evaluate(t) : 0.0f;
}

const char* MenuHelper::GetThemeFolder(MenuColor menuColor) {
    switch (menuColor) {
        case MC_GREEN:
            return "green";
        case MC_ORANGE:
            return "orange";
        case MC_RED:
            return "red";
        default:
            return "blue";
    }
}

void MenuHelper::SetMenuColor(MenuColor menuColor) {
    color = menuColor;
    SetThemeShortcut(GetThemeFolder(menuColor));
}

void MenuHelper::SetThemeShortcut(const char* folder) {
    FileSystem* const files = FileSystem::Instance();
    // The first shortcut set under a key wins, so the old theme has to go first.
    files->RemoveShortcut(THEME_SHORTCUT);
    // Converting tools write the themed paths into archives, so they need them encoded too.
    const bool decodeOnly = !CommonSettings::Instance()->isBinaryConversion;
    files->SetShortcut(THEME_SHORTCUT, folder, decodeOnly);
}

int MenuHelper::GetCurveCount() const {
    int count = 0;
    for (const TweakableFunction* function : functions) {
        count += function != nullptr ? 1 : 0;
    }
    return count;
}
