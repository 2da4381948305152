#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

class Texture;

// An interactive slider of five parts cut from one texture strip: the empty and the full bar,
// a button at each end and the handle. The pointer clicks the buttons or drags the handle,
// menu data may send "menu left" and "menu right", and every change of the value is clamped,
// brought to a multiple of slideInterval and sent as an event string (the volume settings).
// The handle glides to a new value at displayChangeSpeed ranges per second.
class MenuSlider : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuSlider";
    // The A button pressed this frame; whether it is still held comes from MenuItem's
    // ACTION_HELD.
    static constexpr int ACTION_PRESS = 43;

    enum Items : int {
        ITEM_BACK_EMPTY = 0,
        ITEM_BACK_FULL = 1,
        ITEM_BTN_LEFT = 2,
        ITEM_BTN_RIGHT = 3,
        ITEM_HANDLE = 4,
        ITEM_COUNT = 5,
    };

    MenuSlider();
    ~MenuSlider() override;

    void Serialize(Serializer* serializer, const char* section) override;
    // "menu left" and "menu right" step the value by clickInterval and are handled.
    bool OnMessage(int message, void* data) override;
    void LoadAssets() override;
    void UnloadAssets() override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;
    void HandleInputEvents(MenuTraversalState* state) override;
    void UpdateAlignedRect(MenuTraversalState* state) override;

    // With immediately the handle jumps there instead of gliding.
    void SetValue(float value, bool immediately);
    // Clamps and quantises the value and sends valueChangedEvent.
    void OnValueChanged();
    using MenuItem::IsInputInside;
    // Whether the pointer (the pass's last input, in the slider's space) lies on the part,
    // edges included.
    bool IsInputInside(Items item, MenuTraversalState* state) const;
    // Lays the parts out for the current aligned rectangle and displayValue.
    void LayoutItems();

    MenuRect itemRects[ITEM_COUNT];
    Vector2 itemUvs[ITEM_COUNT][4];
    String textureName;
    String textureNameHigh;
    Color colors[ITEM_COUNT];
    int textureStart[ITEM_COUNT] = {};
    int textureWidth[ITEM_COUNT] = {};
    int buttonWidth = 16;
    int handleWidth = 16;
    float minValue = 0.0f;
    float maxValue = 100.0f;
    float clickInterval = 20.0f;
    float slideInterval = 10.0f;
    bool bilinearFiltering = true;
    bool showHandle = true;
    bool showLeftButton = true;
    bool showRightButton = true;
    bool showEmptyBar = true;
    bool showFullBar = true;
    bool renderFullBarSegmented = false;
    String valueChangedEvent;
    float currentValue = 30.0f;
    float displayValue = 30.0f;
    float displayChangeSpeed = 1.0f;
    bool buttonLeftHigh = false;
    bool buttonRightHigh = false;
    bool handleHigh = false;
    bool isSlidingHandle = false;
    Vector2 slidingStart;
    float slidingStartValue = 0.0f;

private:
    // Where a value lies between the bounds, 0..1; equal bounds are a step at them.
    float Fraction(float v) const;
    // Clamped to the bounds and brought to the nearest multiple of slideInterval above
    // minValue (halves up), never past maxValue.
    float Quantise(float v) const;
    void UpdateItemUv(Items item);
    void RenderItem(Items item, MenuTraversalState* state, Texture* partTexture);
    // The pointer over the parts and the presses on them.
    void HandlePointer(MenuTraversalState* state);
    void Drag(MenuTraversalState* state);
    void DropTextures();

    Texture* texture = nullptr;
    Texture* textureHigh = nullptr;
};
