#include "Console/os/OSError.h"

#include "Console/os/HostCrashReport.h"

#include <cstdint>

namespace {

volatile OSErrorHandler dsiHandler = nullptr;

// After the crash report: the program's handler shows the error and stops (its fatal text
// ends the program as the signal does). A handler that returns leaves the end to the report.
void OnSegmentationFault(const siginfo_t* info) {
    OSContext context{};
    const u32 address = static_cast<u32>(reinterpret_cast<std::uintptr_t>(info->si_addr));
    if (const OSErrorHandler handler = dsiHandler) {
        handler(OS_ERROR_DSI, &context, 0, address);
    }
}

}  // namespace

OSErrorHandler OSSetErrorHandler(OSError error, OSErrorHandler handler) {
    if (error != OS_ERROR_DSI) {
        return nullptr;
    }
    const OSErrorHandler previous = dsiHandler;
    dsiHandler = handler;
    if (handler != nullptr) {
        HostCrashReport::Install();
        HostCrashReport::SetSegmentationHandler(OnSegmentationFault);
    } else {
        HostCrashReport::SetSegmentationHandler(nullptr);
    }
    return previous;
}
