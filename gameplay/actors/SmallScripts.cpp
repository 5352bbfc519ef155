// The small scripts.
#include "gameplay/actors/SmallScripts.h"

#include "graphics/Sprite.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/ScriptBox.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

void Patricidal::Deserialize(Reader& reader)
{
    (void)reader;
    kill = true;
}

void Patricidal::Initialize()
{
    if (kill && owner != nullptr)
        owner->notSaved = true;
}

void Patricidal::Update(float dt)
{
    (void)dt;
    initialised = true;
    if (!kill || owner == nullptr)
        return;
    owner->alive = false;
    // Nothing after this script runs again; the box still deletes what it owns
    // when the object goes, and the holder keeps its generators.
    if (ScriptBox* scripts = owner->GetComponent<ScriptBox>())
        scripts->StopScripts();
}

void Patricidal::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
}

void Clacky::OnCollision(VornPhysics::Contact& contact)
{
    // Looks at the other side and changes nothing.
    const GameObject* other = contact.bodyB != nullptr ? contact.bodyB->owner : nullptr;
    if (other != nullptr)
        (void)other->GetComponent<Sprite>();
}

void InsertClassNameHere::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
}

Script* CreatePatricidal()
{
    return new Patricidal();
}

Script* CreateClacky()
{
    return new Clacky();
}

Script* CreateInsertClassNameHere()
{
    return new InsertClassNameHere();
}
