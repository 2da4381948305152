#pragma once
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Math/Vector2.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuKeyboard.h"

#include <string>

// Where a shown keyboard draws its keys, as spots of the display a pointer script names (its
// pixels, from the top left): the middle of each key's drawn rectangle, read from one draw of
// its menu on the screen Align2d holds. A script written from these spots types on the keys
// wherever the menu's layout puts them.
class DrawnKeys {
public:
    // Draws the keyboard's menu once, every key asking for its rectangle.
    explicit DrawnKeys(const MenuKeyboard& keyboard) : keyboard(keyboard) {
        for (const MenuKeyboard::Key& key : keyboard.GetKeys()) {
            key.button->calculateScreenRect = true;
        }
        Menu* const menu = keyboard.GetMenu();
        if (menu != nullptr) {
            menu->Update(0.0f);
            Render2d::Instance()->Begin(true, true);
            menu->Render();
            Render2d::Instance()->End();
        }
    }

    // The screen of a headless run of the game or the menu demo, for Align2d: a picture of
    // 640 x 456 shown 16:9 (823 x 456 on the display).
    static void OnTheHeadlessScreen() {
        const Vector2 picture(640.0f, 456.0f);
        Align2d::SetReferenceScreen(1024.0f, 576.0f, picture.x, picture.y, picture, Vector2(823.0f, picture.y));
        Align2d::CalcSafeArea(picture, true);
    }

    // The key that types that character (in either shift state); false when no key does or it
    // was not drawn.
    bool Typing(char typed, Vector2& spot) const {
        const std::string wanted(1, typed);
        for (const MenuKeyboard::Key& key : keyboard.GetKeys()) {
            const bool types = wanted == key.txt[MenuKeyboard::SHIFT_NORMAL].c_str() ||
                               wanted == key.txt[MenuKeyboard::SHIFT_BIG].c_str();
            if (key.keyType == MenuKeyboard::KEY_TYPE_TEXT && types) {
                return Drawn(key, spot);
            }
        }
        return false;
    }

    // The first key of that type (clear, shift, OK...).
    bool OfType(MenuKeyboard::KeyType type, Vector2& spot) const {
        for (const MenuKeyboard::Key& key : keyboard.GetKeys()) {
            if (key.keyType == type) {
                return Drawn(key, spot);
            }
        }
        return false;
    }

private:
    // The drawn rectangle is in frame-buffer pixels; the display shows them stretched by the
    // screen's ratio correction (what the menus undo on the pointer).
    static bool Drawn(const MenuKeyboard::Key& key, Vector2& spot) {
        const MenuButton& button = *key.button;
        if (!button.wasScreenRectCalculated) {
            return false;
        }
        const FRect& r = button.screenRect;
        spot = Vector2((r.x + 0.5f * r.width) / Align2d::correctionRatio.x,
                       (r.y + 0.5f * r.height) / Align2d::correctionRatio.y);
        return true;
    }

    const MenuKeyboard& keyboard;
};
