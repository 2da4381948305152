#pragma once
#include "Library/Menu/MenuButton.h"

// The standard back button: the theme's back texture in the bottom-left corner, sending
// "Back". A menu file may only scale its caption and change what the standard look does not
// fix.
class MenuBackButton : public MenuButton {
public:
    static constexpr const char* CLASS_NAME = "MenuBackButton";
    static constexpr const char* TEXTURE = "<CP>\\Menu\\<TP>\\Buttons\\button_back_<MC>.TGA";

    MenuBackButton();

    void Serialize(Serializer* serializer, const char* section) override;

    float buttonScale = 1.0f;

private:
    void ApplyDefaults();
};
