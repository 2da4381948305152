#pragma once
#include "Library/Util/String.h"

// Names of level data files: the settings name the common file ("<CP>/..."), the game reads the
// platform's twin of it, often under another extension.
class PlatformFile {
public:
    // The decoded name with the first decoded "<CP>/" replaced, without regard to case, by the
    // decoded "<PP>/".
    static String FromCommon(const String& commonFile);
    // The same path with the extension of its last piece replaced, or appended when it has none.
    static String WithExtension(const String& path, const char* extension);
    // Whether a data archive or the file system has the (decoded) name; never for an empty one.
    static bool Exists(const String& path);
};
