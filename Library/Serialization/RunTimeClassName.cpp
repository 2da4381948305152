/*
 * Demangles typeid's name with the Itanium C++ ABI runtime call.
 */
#include "Library/Serialization/RunTimeClassName.h"

#include "Library/Base/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

String RunTimeClassName::Of(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A failed demangling keeps the mangled name rather than none.
    String name(status == 0 && plain ? plain : mangled);
    std::free(plain);  // the runtime hands the name out from malloc
    return name;
}
