#include "Console/gx/GXDraw.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXRecorder.h"

// The list goes to the render thread as it stands: it is read (and, coming maybe straight from
// file data, checked) there, when its draw's turn comes.
void GXCallDisplayList(const void* list, u32 bytes) {
    GX_RECORD(CallDisplayList, list, bytes);
    if (list == nullptr || bytes == 0) {
        return;
    }
    GXSubmitList(static_cast<const u8*>(list), bytes);
}
