/*
 * Turns host signals into console reset and power requests. The handlers only set atomic flags
 * through Note. Forward, run from ordinary code, clears each flag and makes the matching console
 * request, so each noted press is passed on once. Several signals before one Forward become a
 * single request.
 */
#include "Library/Platform/HostSignals.h"

#include "Console/os/OSReset.h"

#include <atomic>
#include <csignal>

namespace {

// Lock-free, so the handlers may write them.
std::atomic<bool> resetPending{false};
std::atomic<bool> powerPending{false};
std::atomic<bool> installed{false};

}  // namespace

HostSignals::Request HostSignals::RequestOf(int signalNumber) {
    switch (signalNumber) {
        case SIGINT:
        case SIGTERM:
            return REQUEST_POWER;
        case SIGHUP:
            return REQUEST_RESET;
        default:
            return REQUEST_NONE;
    }
}

void HostSignals::Note(Request request) {
    if (request == REQUEST_POWER) {
        powerPending.store(true);
    } else if (request == REQUEST_RESET) {
        resetPending.store(true);
    }
}

void HostSignals::Handle(int signalNumber) {
    Note(RequestOf(signalNumber));
}

void HostSignals::Install() {
    // Because exchange is atomic, only one caller, even among concurrent ones, installs the
    // handlers.
    if (installed.exchange(true)) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = &HostSignals::Handle;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that a signal interrupts resume instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool HostSignals::Forward() {
    // Both flags are cleared before any request is made; when both are pending, reset is requested
    // before power.
    const bool reset = resetPending.exchange(false);
    const bool power = powerPending.exchange(false);
    if (reset) {
        OSRequestReset();
    }
    if (power) {
        OSRequestPower();
    }
    return reset || power;
}
