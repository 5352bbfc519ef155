// Component creators of the object layer.
#include "objects/ObjectRegistration.h"

#include "objects/ComponentFactory.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

namespace {

// Builds a new Transform or ScriptBox on each call and registers both creators by component type.
Component* CreateTransform()
{
    return new Transform(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f), 0.0f);
}

Component* CreateScriptBox()
{
    // The box must belong to an object before it takes scripts, since AddScript asserts an owner.
    return new ScriptBox();
}

}  // namespace

void RegisterObjectTypes()
{
    RegisterComponentCreator(ComponentType::Transform, CreateTransform);
    RegisterComponentCreator(ComponentType::ScriptBox, CreateScriptBox);
}
