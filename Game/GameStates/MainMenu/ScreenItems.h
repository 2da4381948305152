#pragma once
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"

// Item look-ups and state changes of the main-menu screens. Menu files are outside input: an
// item a screen asks for may be missing or of another class, so every look-up answers null
// then and every change takes null as nothing to do.
class ScreenItems {
public:
    // Room for the item names the screens form from a pattern and a number.
    static constexpr int NAME_SIZE = 48;

    // An item name formed from a pattern with one integer ("Event%d"), without allocating:
    // the screens form names every frame.
    class Name {
    public:
        Name(const char* format, int value);
        Name(const char* format, const char* text);
        operator const char*() const { return text; }

    private:
        char text[NAME_SIZE];
    };

    template <class T>
    static T* Find(const Menu* menu, const char* name) {
        return menu != nullptr ? dynamic_cast<T*>(menu->GetItem(name)) : nullptr;
    }
    template <class T>
    static T* Child(const MenuItem* item, const char* name) {
        return item != nullptr ? dynamic_cast<T*>(item->GetChild(name)) : nullptr;
    }

    static void SetVisible(MenuItem* item, bool visible);
    static void SetSelectable(MenuItem* item, bool selectable);
    // Enabled and visible both, as the buttons the screens offer or withdraw.
    static void SetEnabled(MenuItem* item, bool enabled);
    // The item's frames as a button's default and highlight frame, each at most its last frame.
    static void SetButtonFrames(MenuItem* item, int defaultFrame, int highlightFrame);
    // The frame of an image item, at most its last frame.
    static void SetImageFrame(MenuItem* item, int frame);
    // A text item's literal text (its text id cleared so the text shows).
    static void SetText(MenuItem* item, const char* text);
    static void SetTextId(MenuItem* item, int textId);
    // Every screen that sets the footer on entry empties it.
    static void ClearFooter(Menu* menu);
    // Clears the menu's selection and selects the item without a sound.
    static void SelectOnly(Menu* menu, const char* itemName);
    // The parameter text of a menu message ("" when there is none).
    static const char* Parameter(const void* data);
};
