/*
 * Prints each added object into an in-memory TextBufferFile: a separator and start line, followed
 * by what a writing AsciiSerializer produces from the object's Serialize. Save then copies the
 * accumulated text to a host file.
 */
#include "Tools/Settings/TextSettingsWriter.h"

#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/Serialization/AsciiSerializer.h"

#include <cstring>
#include <fstream>

bool TextSettingsWriter::AddObject(Object* object, bool dynamic) {
    if (!object || !object->GetName()) {
        return false;
    }
    file.Print("# ------------------------------------------------ ");
    // The name goes through Write, not Print, so a '%' in it is not read as a format.
    file.Write(object->GetName(), static_cast<unsigned int>(std::strlen(object->GetName())));
    file.Print("\n%s", dynamic ? "DYNAMIC OBJECT START\n" : "OBJECT START\n");
    AsciiSerializer serializer(&file, true);
    serializer.Update(object->GetName(), object);
    return true;
}

bool TextSettingsWriter::Save(const char* hostPath) const {
    if (!hostPath) {
        // A null path is reported with an empty name in the message.
        Error("Could not save settings to %s\n", "");
        return false;
    }
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    const std::string& text = GetText();
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Checked after the write, this catches both a failed open and a failed write.
    if (!out) {
        Error("Could not save settings to %s\n", hostPath);
        return false;
    }
    return true;
}
