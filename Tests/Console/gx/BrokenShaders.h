#pragma once
#include "Console/gx/GXDevice.h"
#include "Console/gx/ShaderCache.h"

#include <string>

// For a test's life every fragment shader compiled fails, which no generated one does: the
// device starts afresh at the test's GXInit, so its draws compile their programs anew. The
// failed programs go with that context at the end, so later tests compile their own. A
// fixture holds it as a member, made before its SetUp.
class BrokenShaders {
public:
    BrokenShaders() {
        ShaderCache::SetSourceEdit(Break);
        GXDevice::Get().Shutdown();
    }
    ~BrokenShaders() {
        ShaderCache::SetSourceEdit(nullptr);
        GXDevice::Get().Shutdown();
    }
    BrokenShaders(const BrokenShaders&) = delete;
    BrokenShaders& operator=(const BrokenShaders&) = delete;

private:
    // Only the vertex shader writes gl_Position.
    static void Break(std::string& source) {
        if (source.find("gl_Position") == std::string::npos) {
            source += "\nthis does not compile\n";
        }
    }
};
