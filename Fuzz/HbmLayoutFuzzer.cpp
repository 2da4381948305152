// Feeds arbitrary bytes to the home-button menu as its layout archive (the disc's homeBtn*.arc),
// handed over as the game hands it: the menu is made with the bytes, opened and drawn on the
// headless graphics stand-in with texts in every code of the Western encoding, so that every
// glyph the layout names is looked up and drawn from its page; then every byte of the page the
// layout took is read, and the menu goes. Any out-of-bounds access, undefined behaviour, leak or
// hang is a finding.

#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/hbm/HBM.h"
#include "Console/hbm/HbmMenu.h"
#include "Console/os/HostAllocScope.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

// Every code but the end mark, in a few texts of the menu's sizes.
std::string EveryCode(unsigned first, unsigned last) {
    std::string text;
    for (unsigned code = first; code <= last; ++code) {
        text.push_back(static_cast<char>(code));
    }
    return text;
}

// Reads every byte of the page the layout took, so that a page past the bytes handed over
// shows up as an out-of-bounds read.
unsigned TouchPage(const hbm::HbmLayout& layout) {
    if (!layout.IsValid()) {
        return 0;
    }
    const auto* const page = static_cast<const std::uint8_t*>(layout.Page());
    const std::size_t bytes = std::size_t(layout.PageWidth()) * layout.PageHeight();
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        sum += page[i];
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    GXInit(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes in a block of exactly their length: a read past the archive is a read past the
    // block.
    const std::unique_ptr<std::uint8_t[]> archive(new std::uint8_t[std::max<std::size_t>(size, 1)]);
    std::copy(data, data + size, archive.get());
    HBMDataInfo info;
    info.layoutBuf = archive.get();
    info.layoutBufSize = static_cast<u32>(size);
    HBMCreate(&info);
    const std::string low = EveryCode(1, 127);
    const std::string high = EveryCode(128, 255);
    const std::string all = low + high;
    HBMLabels labels;
    labels.title = all.c_str();
    labels.back = low.c_str();
    labels.menu = high.c_str();
    labels.reset = "Reset";
    HBMSetLabels(&labels);
    HBMInit();
    HBMDraw();
    // The render thread reads the page from the archive's block: done before the block goes.
    GXDrawDone();
    volatile unsigned touched = TouchPage(hbm::HbmMenu::Get().GetLayout());
    (void)touched;
    HBMDelete();
    HBMSetLabels(nullptr);
    return 0;
}
