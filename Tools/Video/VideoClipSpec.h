#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// What a generated clip shows and holds. The picture is one flat colour given in video-range
// Y, Cb, Cr; with a bar, a bright vertical bar of a quarter of the width moves across it by
// one eighth of the width a frame, so that consecutive frames differ. A painted clip takes its
// frames from a painter instead (the flat colour and the bar are then unused).
struct VideoClipSpec {
    int width = 320;
    int height = 240;
    int rate = 30;
    int divisor = 1;
    int frames = 30;
    std::uint8_t y = 81;
    std::uint8_t cb = 90;
    std::uint8_t cr = 240;
    // The opacity of the alpha plane (only with alpha).
    std::uint8_t alpha = 128;
    bool movingBar = true;
    // A 440 Hz tone in stereo at 48 kHz as the sound track.
    bool sound = false;
    // With sound: a chord that swells and dies away over the clip instead of the steady tone.
    bool chime = false;
    // Paints frame N (from 0) as width x height RGBA texels, rows top first, into the vector
    // (sized for it already). Only for 4:2:0 clips without alpha.
    std::function<void(int frame, std::vector<std::uint8_t>& rgba)> paint;
    // An alpha plane: the clip is coded losslessly (FFV1), which carries one.
    bool withAlpha = false;
    // Coded losslessly (FFV1) without alpha too, so that colours come back exactly.
    bool lossless = false;
    // The lower half shows Cb and Cr swapped, so that the chroma planes are not flat.
    bool splitChroma = false;
    // Chroma at full resolution (4:4:4, coded losslessly), a layout the player converts.
    bool fullChroma = false;
};
