#pragma once

#include <vector>

class File;
class Menu;
class MenuItem;
class Object;
class String;
class XmlNode;
class XmlSerializer;

// Turns a menu file into a menu: every element of the XML file is one object (its tag the
// class, "name" its name below the enclosing element's, "dynamic" = "true" to create it, every
// other attribute a key); then items hang below their parent item or the menu's root item,
// effects join their group or the menu, and items made for another platform than this build
// (the Wii's) are removed with their sub-trees.
//
// The files come from the disc: a damaged file is reported and gives what could be read;
// objects the file creates but cannot place (an unknown parent, a class that is neither item
// nor effect) are reported and destroyed rather than left behind.
class MenuLoader {
public:
    // The file of a menu, under the common path.
    static String GetMenuPath(const char* menuName);

    // The loaded menu of that name, or the menu read from its file; a file that cannot be
    // read gives an empty menu, still loaded and shown.
    Menu* LoadMenu(const char* menuName);
    // The same from an open file (null for none); the caller keeps the file.
    Menu* LoadMenu(const char* menuName, File* file);

private:
    struct Member {
        Object* object = nullptr;
        bool dynamic = false;
    };

    // Reads the element and the elements below it into members.
    void ReadNode(XmlSerializer& serializer, XmlNode* node, const String& parentName, std::vector<Member>& members);
    static Object* FindMember(const std::vector<Member>& members, const char* name);
    // The member named by objName up to its last '|' (case ignored), or null.
    static Object* GetParent(const std::vector<Member>& members, const char* objName);
    static void SetupHierarchy(std::vector<Member>& members, Menu* menu);
    static void SetupParent(std::vector<Member>& members, Object* object, Menu* menu);
    static void HandlePlatform(std::vector<Member>& members);
    // Destroys what the file created but the menu does not hold.
    static void DiscardStrays(std::vector<Member>& members, Menu* menu);
    // Destroys the item with its sub-tree and clears their members.
    static void DestroyItem(std::vector<Member>& members, MenuItem* item);
};
