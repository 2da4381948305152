#pragma once

// A popup message over the menus. So far only the flag that tells the program object and the
// screen fader that one is up; the popups themselves come with the menus.
class PopupMessage {
public:
    // True while any popup is on screen: the program updates only the menus then.
    static inline bool popupMessageShown = false;
};
