#pragma once
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

// The base of the HUD's elements: each wraps one menu item of a HUD menu and adds behaviour
// (a timer, a countdown, a map, ...). The game says whether it wants the element shown
// (visible) and whether the element may show at all (enabled); the item is shown only when
// both hold.
//
// The HUD menus are data: an element whose item the menu file lacks is built all the same
// with no item and stays inert, so a race runs on with a piece of its HUD missing.
class HudItem {
public:
    // Where a text sits in its rectangle.
    enum Align : int {
        ALIGN_TOP_LEFT = 0,
        ALIGN_TOP_CENTER,
        ALIGN_TOP_RIGHT,
        ALIGN_MIDDLE_LEFT,
        ALIGN_MIDDLE_CENTER,
        ALIGN_MIDDLE_RIGHT,
        ALIGN_BOTTOM_LEFT,
        ALIGN_BOTTOM_CENTER,
        ALIGN_BOTTOM_RIGHT = 8,
        ALIGN_COUNT = 9,
    };

    // A dynamic element owns its item: it was made for the element at run time and leaves
    // with it.
    HudItem(MenuItem* item, const String& name, bool dynamic);
    virtual ~HudItem();
    HudItem(const HudItem&) = delete;
    HudItem& operator=(const HudItem&) = delete;

    // Extra drawing over the menus; nothing in the base.
    virtual void Render2d();
    // Nothing in the base.
    virtual void Update(float deltaTime);

    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    // Places the item by the anchor with its position and size scaled to the screen.
    void SetRect(Align2d::Anchor anchor, const FRect& rect);

    // Gives the text storage for that many characters, so that copies that fit never
    // allocate: the texts an element changes every frame keep their room.
    static void ReserveRoom(String& text, unsigned int characters);

    MenuItem* GetItem() const { return item; }
    const String& GetName() const { return name; }
    bool IsVisible() const { return visible; }
    bool IsEnabled() const { return enabled; }
    bool IsDynamic() const { return dynamic; }

protected:
    // The wrapped item as the class the element drives; null, with a warning, when there is no
    // item or it is of another class.
    template <class T>
    T* ItemAs() const {
        return Checked<T>(item, name.c_str());
    }
    // The child of the wrapped item by name as the class named; null, with a warning, when the
    // item lacks it or it is of another class.
    template <class T>
    T* ChildAs(const char* childName) const {
        return ChildAs<T>(item, childName);
    }
    // The same below another item of the element's tree.
    template <class T>
    T* ChildAs(MenuItem* parent, const char* childName) const {
        return Checked<T>(parent != nullptr ? parent->GetChild(childName) : nullptr, childName);
    }
    // Shows or hides the item alone (not its children); nothing without an item.
    static void ShowItem(MenuItem* menuItem, bool show);

    MenuItem* item;
    bool dynamic;
    bool visible = false;
    bool enabled = true;
    String name;

private:
    template <class T>
    T* Checked(MenuItem* found, const char* wanted) const {
        T* const typed = dynamic_cast<T*>(found);
        if (typed == nullptr) {
            ReportMissing(wanted, T::CLASS_NAME);
        }
        return typed;
    }
    void ReportMissing(const char* wanted, const char* className) const;
    void DeleteOwnedItem();
};
