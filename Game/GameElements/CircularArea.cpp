/*
 * Reads and writes the centre and radius, keeping the centre in the element's matrix.
 */
#include "Game/GameElements/CircularArea.h"

#include "Library/Serialization/Serializer.h"

void CircularArea::Serialize(Serializer* serializer, const char* name) {
    Vector3 center = GetPosition();
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Update("AreaCenter", &center);
    serializer->Update("AreaRadius", &radius);
    serializer->SectionEnd();
    // A loaded centre takes effect only once it is written into the translation.
    if (serializer->IsReading()) {
        matrix.SetTranslation(center.x, center.y, center.z);
    }
}
