#pragma once
#include "Console/os/OSContext.h"

typedef u16 OSError;
typedef void (*OSErrorHandler)(OSError error, OSContext* context, u32 dsisr, u32 dar);

// The data-access exception: on the host, a segmentation fault.
constexpr OSError OS_ERROR_DSI = 2;

// Installs a handler for an error number; returns the previous one. Only OS_ERROR_DSI is
// raised on the host, on a segmentation fault, after the host's crash report
// (HostCrashReport, which a handler installs); the handler is expected not to return (it
// stops through OSFatal, whose text then names the signal). Either way the process ends as
// the signal ends it, so that its exit status tells a crash from a refused file. Without a
// handler the fault ends the program as the signal's default action does. The sanitizer
// builds leave the fault to the sanitizer's report, and the handler is never called there.
OSErrorHandler OSSetErrorHandler(OSError error, OSErrorHandler handler);
