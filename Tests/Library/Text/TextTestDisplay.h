#pragma once
#include "Console/sc/SC.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Text/TextDisplay.h"

// The text display is one object for the whole test program, and Reset leaves parts of its
// state alone on purpose (the style's italic flag and spacing, clipping, the typewriter and
// the other settings callers own). A test that changes any of it must not hand it to the next
// one: each test starts from, and leaves, the state of a display just made.
namespace TextTestDisplay {

inline void Fresh(TextDisplay& display) {
    display.Exit();
    display.fontStyle = FontStyle();
    display.horizontalAlignment = TextDisplay::LEFT;
    display.verticalAlignment = TextDisplay::TOP;
    display.verticalBlockAlignment = TextDisplay::TOP;
    display.displayRect = FRect(0.0f, 0.0f, 800.0f, 600.0f);
    display.globalScaleX = 1.0f;
    display.globalScaleY = 1.0f;
    display.rotation = 0.0f;
    display.rotationCenter = Vector2();
    display.rotationMatrix = Matrix3::IDENTITY;
    display.delayedDrawing = false;
    display.lastMaterial = nullptr;
    display.clipArea = FRect();
    display.clipping = false;
    display.ratioCorrection = true;
    display.constrictCharactersToDisplay = false;
    display.currentDisplayedCharacters = 0;
    display.maxDisplayedCharacters = -1;
    display.minLineHeight = 0.0f;
    display.avoidScaling = false;
}

// What the text display reads from outside and tests change: the console's aspect ratio and
// the 2D layout's scale and ratio correction, kept while a fixture lives and put back after,
// also when a test stops early.
class SavedScreen {
public:
    SavedScreen()
        : settings(SCGetHostSettings()), uniformScale(Align2d::referenceToCurrentScaleUniform),
          correctionRatio(Align2d::correctionRatio), halfFramebuffer(Align2d::halfFramebuffer) {}
    ~SavedScreen() {
        SCSetHostSettings(settings);
        Align2d::referenceToCurrentScaleUniform = uniformScale;
        Align2d::correctionRatio = correctionRatio;
        Align2d::halfFramebuffer = halfFramebuffer;
    }
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

private:
    SCHostSettings settings;
    Vector2 uniformScale;
    Vector2 correctionRatio;
    Vector2 halfFramebuffer;
};

}  // namespace TextTestDisplay
