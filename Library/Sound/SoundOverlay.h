#pragma once

// Whether a system overlay is shown (the home-button menu, the system message, a storage
// error of the save manager, a popup message): every sample and stream is silent and every
// stream paused meanwhile. Those overlays live above the sound, so the program installs the
// test at start-up; without one nothing counts as shown.
class SoundOverlay {
public:
    typedef bool (*Test)();

    static void SetTest(Test test) { overlayTest = test; }
    static bool IsShown() { return overlayTest != nullptr && overlayTest(); }

private:
    static inline Test overlayTest = nullptr;
};
