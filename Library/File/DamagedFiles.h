#pragma once

// Damaged files, each told once while the file system is up: a file read again for every
// character shown would otherwise be reported as often, burying the one report. A file is known
// by its decoded path and its length (one written anew is another file); readAs tells how it was
// read (a reader's flags), since a file refused for one reading may suit another. The file
// system forgets them all when it goes down. Used from the main thread.
class DamagedFiles {
public:
    // Marks the file; answers whether it was not marked before (the caller reports it then).
    static bool Mark(const char* path, unsigned int readAs = 0);
    static bool IsMarked(const char* path, unsigned int readAs = 0);
    static void Forget();
};
