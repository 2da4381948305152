#pragma once

class Object;

// One object of a cast. A dynamic member was created while loading settings: its cast owns it
// and deletes it with the cast; the objects of the other members belong to the code that
// added them.
struct CastMember {
    Object* object = nullptr;
    bool dynamic = false;
};
