/*
 * Reads the demo options into fields, then uses them to pick the graphics device's display mode
 * and host window size, and at the end to save a screenshot. Parse must run before StartDevice and
 * SaveScreenshot, which only read what it stored. Every error is printed to stderr, prefixed with
 * the program name.
 */
#include "Tools/DemoOptions/DemoOptions.h"

#include "Console/gx/GXDevice.h"
#include "Console/vi/VI.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// "WIDTHxHEIGHT", each side 1 to 16384.
bool DemoOptions::ParseSize(const char* text, unsigned& width, unsigned& height) {
    constexpr unsigned MAX_SIDE = 16384;
    // The trailing %c catches text after the height: sscanf then returns 3 and the size is
    // rejected, so "640x480p" fails while "640x480" returns 2.
    char end = 0;
    return std::sscanf(text, "%ux%u%c", &width, &height, &end) == 2 && width > 0 && height > 0 &&
           width <= MAX_SIDE && height <= MAX_SIDE;
}

bool DemoOptions::Parse(int argc, char** argv) {
    bool valid = true;
    // The loop stops at the first invalid option. An option given without its value falls through
    // to the final else.
    for (int i = 1; valid && i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            // atoi gives 0 for a non-number, which the frames > 0 check below rejects.
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            valid = ParseSize(argv[++i], width, height);
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else {
            valid = false;
        }
    }
    // --headless and --window together are rejected even when each was parsed correctly.
    valid = valid && frames > 0 && !(headless && window);
    if (!valid) {
        std::fprintf(stderr, "usage: %s [--frames N] [--headless | --window] [--size WxH] [--screenshot FILE]\n", program);
    }
    return valid;
}

bool DemoOptions::StartDevice() const {
    GXDevice& device = GXDevice::Get();
    // With neither flag the device chooses its display automatically.
    device.SetDisplay(headless ? GXDevice::Display::Headless
                      : window ? GXDevice::Display::Window
                               : GXDevice::Display::Automatic);
    // A width of 0 means no --size was given. ParseSize guarantees that both sides are nonzero
    // whenever it succeeds.
    if (width > 0) {
        VISetHostWindow(width, height);
    }
    if (!device.HasGL()) {
        std::fprintf(stderr, "%s: no GL context\n", program);
        return false;
    }
    if (window && !device.HasWindow()) {
        std::fprintf(stderr, "%s: no window could be opened\n", program);
        return false;
    }
    return true;
}

bool DemoOptions::SaveScreenshot() const {
    if (screenshot == nullptr) {
        return true;
    }
    if (!GXDevice::Get().SaveScreenshot(screenshot)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, screenshot);
        return false;
    }
    return true;
}
