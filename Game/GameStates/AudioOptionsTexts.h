#pragma once

class Menu;

// The audio options' three percentages in a menu's texts "SfxText", "MusicText" and
// "VoiceText": the options screen of the main menu and the pause menu's audio page show them
// alike. A text the menu lacks is left out.
class AudioOptionsTexts {
public:
    static void Show(const Menu* menu, int sfxPercent, int musicPercent, int voicePercent);
};
