#pragma once

bool Oodle1Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int stop0, int stop1, int decompressedSize, void* decompressedBytes);
bool Oodle1Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int decompressedSize, void* decompressedBytes);
int GetOodle1DecompressBufferPaddingSize();
