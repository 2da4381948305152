/*
 * Registers the course element classes with the game-element factory, each under its CLASS_NAME,
 * so that a level file can create an element from the class name it stores. The template helper
 * turns one type into one registration call.
 */
#include "Game/GameElements/CourseElements.h"

#include "Game/Disciplines/Fx/TerrainDecal.h"
#include "Game/GameElements/AnimatedProp.h"
#include "Game/GameElements/Area.h"
#include "Game/GameElements/BoidGroup.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/CheckPointElement.h"
#include "Game/GameElements/CircularArea.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/GameElements/MovingObstacle.h"
#include "Game/GameElements/ObjectPath.h"
#include "Game/GameElements/Obstacle.h"
#include "Game/GameElements/PositionElement.h"
#include "Game/GameElements/Prop.h"
#include "Game/GameElements/PropCollection.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/GameElements/Spectators.h"
#include "Game/GameElements/Trophy.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/GameElement.h"

namespace {

// T must be creatable as a GameElement and must declare a static CLASS_NAME; that string is the
// key a level file uses for the class.
template <typename T>
void RegisterElement() {
    FactoryRegister<GameElement, T>::RegisterOnce(T::CLASS_NAME);
}

} // namespace

// Twenty classes are registered here; a new element type needs its include and one line of its own
// before level files can name it.
void CourseElements::Register() {
    RegisterElement<Prop>();
    RegisterElement<AnimatedProp>();
    RegisterElement<Area>();
    RegisterElement<CheckPointElement>();
    RegisterElement<CircularArea>();
    RegisterElement<CrashTriggerArea>();
    RegisterElement<JumpTriggerArea>();
    RegisterElement<PositionElement>();
    RegisterElement<TerrainDecal>();
    RegisterElement<RaceModifyBox>();
    RegisterElement<Obstacle>();
    RegisterElement<InvisibleWall>();
    RegisterElement<MovingObstacle>();
    RegisterElement<ObjectPath>();
    RegisterElement<CourseMarker>();
    RegisterElement<BoostPickup>();
    RegisterElement<Trophy>();
    RegisterElement<BoidGroup>();
    RegisterElement<PropCollection>();
    RegisterElement<Spectators>();
}
