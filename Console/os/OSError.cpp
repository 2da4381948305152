#include "Console/os/OSError.h"

#include "Console/os/OSFatal.h"

#include <csignal>
#include <cstdlib>

namespace {

volatile OSErrorHandler dsiHandler = nullptr;

void OnSegmentationFault(int /*signal*/, siginfo_t* info, void* /*context*/) {
    OSContext context{};
    const u32 address = static_cast<u32>(reinterpret_cast<std::uintptr_t>(info->si_addr));
    if (const OSErrorHandler handler = dsiHandler) {
        handler(OS_ERROR_DSI, &context, 0, address);
    }
    std::_Exit(OS_EXIT_FATAL);
}

}  // namespace

OSErrorHandler OSSetErrorHandler(OSError error, OSErrorHandler handler) {
    if (error != OS_ERROR_DSI) {
        return nullptr;
    }
    const OSErrorHandler previous = dsiHandler;
    dsiHandler = handler;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (handler != nullptr) {
        action.sa_sigaction = OnSegmentationFault;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    } else {
        action.sa_handler = SIG_DFL;
    }
    sigaction(SIGSEGV, &action, nullptr);
    return previous;
}
