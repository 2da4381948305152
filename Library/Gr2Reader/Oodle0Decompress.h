#pragma once

// The older section decompressor of the model files: LZ77 tokens coded with adaptive
// frequency models and a bitwise arithmetic coder on 31-bit registers.
//
// A section's stored bytes hold one 12-byte header for each of its three areas (the 32-bit
// units up to stop0, the 16-bit units up to stop1, the bytes up to decompressedSize), then one
// coded stream of 32-bit words shared by the three. Headers and words are in the file's byte
// order: fileIsByteReversed says it is not this host's. The stored bytes are only read.
//
// False, with a report, when the arguments do not describe a section (negative sizes, stops
// out of order or past the end), when a header asks for more than the models hold, or when the
// stream is damaged: a match that would leave its area or reach before the start of the
// output, an escape in a model that has learned its whole alphabet, or a stream that ends
// before the section does. The output then holds whatever was decoded before the fault.
bool Oodle0Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int stop0, int stop1,
                      int decompressedSize, void* decompressedBytes);

// The chunk form: one header and one area of decompressedSize bytes.
bool Oodle0Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int decompressedSize,
                      void* decompressedBytes);

// The bytes a caller reserves behind the stored data. The decoder reads ahead of the symbols
// it decodes; a stream may end that close to its last symbol, and those look-ahead bytes then
// read as zeros. The decoder never touches the reserve itself.
int GetOodle0DecompressBufferPaddingSize();
