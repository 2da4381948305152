#pragma once

// How a block of attribute data holds its values: as plain host numbers, or in the console's
// byte order (big-endian), which the graphics library reads from vertex and index buffers.
enum ByteOrder {
    BYTEORDER_HOST = 0,
    BYTEORDER_CONSOLE = 1,
};
