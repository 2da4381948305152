#pragma once
#include "Console/os/OSContext.h"

typedef u16 OSError;
typedef void (*OSErrorHandler)(OSError error, OSContext* context, u32 dsisr, u32 dar);

// The data-access exception: on the host, a segmentation fault.
constexpr OSError OS_ERROR_DSI = 2;

// Installs a handler for an error number; returns the previous one. Only OS_ERROR_DSI is
// raised on the host, from a SIGSEGV handler; the handler is expected not to return
// (it stops through OSFatal), and if it does the process ends with OS_EXIT_FATAL.
OSErrorHandler OSSetErrorHandler(OSError error, OSErrorHandler handler);
