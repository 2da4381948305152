/*
 * Keeps the installed log function and user data in two atomics and forwards each message to the
 * function, dropping messages while none is installed. It also maps type and origin numbers to
 * names.
 */
#include "Library/GrannyKit/KitLog.h"

#include <atomic>

namespace KitLog {
namespace {

// Installed once at start-up and read from the loading threads.
std::atomic<Function> installedFunction{nullptr};
std::atomic<void*> installedUserData{nullptr};

}  // namespace

void Install(const Callback& callback) {
    // User data is stored before the function, so a Send that loads the new function then loads
    // the new user data.
    installedUserData = callback.userData;
    installedFunction = callback.function;
}

Callback Installed() { return Callback{installedFunction.load(), installedUserData.load()}; }

void Send(Type type, Origin origin, const char* sourceFile, int sourceLine, const char* message) {
    const Function function = installedFunction.load();
    if (function != nullptr) {
        function(type, origin, sourceFile, sourceLine, message, installedUserData.load());
    }
}

const char* TypeName(int type) {
    static const char* const names[TYPE_COUNT] = {"Ignored", "Note", "Warning", "Error"};
    return type >= 0 && type < TYPE_COUNT ? names[type] : "Unknown";
}

const char* OriginName(int origin) {
    static const char* const names[ORIGIN_COUNT] = {"Application", "File opening", "File reading", "Rebasing"};
    return origin >= 0 && origin < ORIGIN_COUNT ? names[origin] : "Unknown";
}

}  // namespace KitLog
