#include "Tools/DemoOptions/DemoOptions.h"

#include "Console/gx/GXDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool DemoOptions::Parse(int argc, char** argv) {
    bool valid = true;
    for (int i = 1; valid && i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else {
            valid = false;
        }
    }
    valid = valid && frames > 0 && !(headless && window);
    if (!valid) {
        std::fprintf(stderr, "usage: %s [--frames N] [--headless | --window] [--screenshot FILE]\n", program);
    }
    return valid;
}

bool DemoOptions::StartDevice() const {
    GXDevice& device = GXDevice::Get();
    device.SetDisplay(headless ? GXDevice::Display::Headless
                      : window ? GXDevice::Display::Window
                               : GXDevice::Display::Automatic);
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
