#pragma once

// The newer section decompressor of the model files: LZ77 tokens coded with a byte-wise range
// coder and adaptive models of cumulative tables; literals in four contexts, by output position.
//
// A section's stored bytes hold one 12-byte header for each of its three areas (the 32-bit
// units up to stop0, the 16-bit units up to stop1, the bytes up to decompressedSize), then one
// coded byte stream shared by the three. The headers are in the file's byte order
// (fileIsByteReversed: not this host's); the stream is the same in either. The stored bytes are
// only read.
//
// False, with a report, when the arguments do not describe a section (negative sizes, stops
// out of order or past the end), when a header asks for more than the models hold, or when the
// stream is damaged: a match that would leave its area or reach before the start of the
// output, an escape in a model that has learned its whole alphabet, or a stream that ends
// before the section does. The output then holds whatever was decoded before the fault.
bool Oodle1Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int stop0, int stop1,
                      int decompressedSize, void* decompressedBytes);

// The chunk form: one header and one area of decompressedSize bytes.
bool Oodle1Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int decompressedSize,
                      void* decompressedBytes);

// The bytes a caller reserves behind the stored data. The decoder reads ahead of the symbols
// it decodes; a stream may end that close to its last symbol, and those look-ahead bytes then
// read as zeros. The decoder never touches the reserve itself.
int GetOodle1DecompressBufferPaddingSize();
