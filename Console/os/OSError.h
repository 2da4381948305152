#pragma once
#include "Console/os/OSContext.h"

typedef u16 OSError;
typedef void (*OSErrorHandler)(OSError error, OSContext* context, u32 dsisr, u32 dar);

// The data-access exception: on the host, a segmentation fault.
constexpr OSError OS_ERROR_DSI = 2;

// Installs a handler for an error number; returns the previous one. Only OS_ERROR_DSI is
// raised on the host, on a segmentation fault, after the host's crash report
// (HostCrashReport, which a handler installs); the handler is expected not to return (it
// stops through OSFatal), and if it does the process ends with OS_EXIT_FATAL. Without a
// handler the fault ends the program as the signal's default action does.
OSErrorHandler OSSetErrorHandler(OSError error, OSErrorHandler handler);
