#pragma once

// The command line the demos share:
//   <demo> [--frames N] [--headless | --window] [--size WxH] [--screenshot FILE]
// and the start and end of the graphics stand-in that follow from it. --size is the window's
// size, headless too (the screenshot's): its shape sets the console to 16:9 or 4:3.
class DemoOptions {
public:
    DemoOptions(const char* program, int defaultFrames) : program(program), frames(defaultFrames) {}

    // False, with the usage printed, for an unknown or incomplete option.
    bool Parse(int argc, char** argv);
    // Starts the graphics stand-in on the display asked for. False (reported) without a GL
    // context, or without the real window that --window asks for.
    bool StartDevice() const;
    // Writes the last presented frame when a screenshot was asked for; false (reported) when
    // it cannot be written.
    bool SaveScreenshot() const;

    int Frames() const { return frames; }

private:
    static bool ParseSize(const char* text, unsigned& width, unsigned& height);

    const char* program;
    int frames;
    bool headless = false;
    bool window = false;
    const char* screenshot = nullptr;
    // 0: the video mode's own shape.
    unsigned width = 0;
    unsigned height = 0;
};
