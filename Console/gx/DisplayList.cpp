#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXPrimitiveRoom.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/VertexDecoder.h"
#include "Console/os/ByteOrder.h"
#include "Console/os/OSReport.h"

// Lists may come straight from file data: every count is checked against the length, and
// anything but a primitive or padding ends the list with a report.
void GXCallDisplayList(const void* list, u32 bytes) {
    GX_RECORD(CallDisplayList, list, bytes);
    if (list == nullptr) {
        return;
    }
    const GXDrawState& draw = GXDevice::Get().State().Draw();
    const u8* data = static_cast<const u8*>(list);
    u32 at = 0;
    while (at < bytes) {
        const u8 command = data[at];
        if (command == 0x00) {
            ++at;
            continue;
        }
        if (!GXIsPrimitiveCommand(command) || bytes - at < 3) {
            OSReportError("Display list: command 0x%02X at byte %u is not a primitive; the rest is skipped", command,
                          at);
            return;
        }
        const u32 count = ReadBig16(data + at + 1);
        at += 3;
        const VertexDecoder decoder(draw, command & 7);
        const u32 size = decoder.VertexBytes();
        if (size == 0 || u64(count) * size > bytes - at) {
            OSReportError("Display list: %u vertices of %u bytes at byte %u overrun its %u bytes", count, size, at - 3,
                          bytes);
            return;
        }
        // Decoded straight into the render thread's room; each vertex starts from the
        // defaults, which the attributes a list lacks keep.
        GXPrimitiveRoom room(command, count);
        for (u32 i = 0; i < count; ++i) {
            if (GXVertex* const vertex = room.Vertex(i)) {
                decoder.ReadVertex(data + at, *vertex);
            }
            at += size;
        }
        room.Submit();
    }
}
