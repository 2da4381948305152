#pragma once
#include "Tools/Settings/TextBufferFile.h"

#include <string>

class Object;

// Writes text settings files, the form AsciiSerializer reads: every object added is printed
// by its own Serialize through a writing AsciiSerializer, so a file always follows its class.
//
//   TextSettingsWriter writer;
//   writer.AddObject(&player, false);   // filled into the cast's member "Player"
//   writer.AddObject(&prop, true);      // created while loading
//   writer.Save("disc/settings/global.txt");
class TextSettingsWriter {
public:
    // Appends the object's block: a separator comment with its name, the start line
    // ("DYNAMIC OBJECT START" when dynamic), the class line and the object's lines. False,
    // with nothing written, for a null or nameless object.
    bool AddObject(Object* object, bool dynamic);

    const std::string& GetText() const { return file.GetText(); }
    // Writes the text to a host file, replacing it; false, reported, when it cannot be written.
    bool Save(const char* hostPath) const;

private:
    TextBufferFile file;
};
