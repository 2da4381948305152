/*
 * Derives the names of a level's data files from the common name the settings give: it decodes the
 * path, swaps the common folder for the platform folder, replaces or appends an extension, and
 * checks that a name exists.
 */
#include "Game/World/PlatformFile.h"

#include "Library/File/FileSystem.h"

String PlatformFile::FromCommon(const String& commonFile) {
    FileSystem* const files = FileSystem::Instance();
    String platformFile = files->DecodePath(commonFile.c_str());
    const String commonFolder = files->DecodePath("<CP>/");
    const String platformFolder = files->DecodePath("<PP>/");
    platformFile.ReplaceNoCase(commonFolder.c_str(), platformFolder.c_str(), 0, false);
    return platformFile;
}

String PlatformFile::WithExtension(const String& path, const char* extension) {
    const char* const text = path.c_str() != nullptr ? path.c_str() : "";
    const char* dot = nullptr;
    // A dot counts only when no separator follows it, so "a.b/c" with "col" becomes "a.b/c.col"
    // while "x/m.dat" becomes "x/m.col"; the extension is passed without its dot.
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '.') {
            dot = c;
        } else if (*c == '/' || *c == '\\') {
            dot = nullptr;
        }
    }
    String result;
    if (dot == nullptr) {
        result = text;
        result += ".";
    } else {
        result.CopyFrom(text, static_cast<u32>(dot - text + 1));
    }
    result += extension;
    return result;
}

bool PlatformFile::Exists(const String& path) {
    return path.GetLength() != 0 && FileSystem::Instance()->FileExists(path.c_str(), true);
}
