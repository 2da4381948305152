/*
 * Hands the draw-sync wait to the device's render thread.
 */
#include "Console/gx/GXWaitDrawSync.h"

#include "Console/gx/GXDevice.h"

u16 GXWaitDrawSync(u16 seen) {
    return GXDevice::Get().Thread().WaitDrawSyncChange(seen);
}
