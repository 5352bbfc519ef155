// ToggleButtonScript: a button picture that follows a setting.
#include "menus/ToggleButtonScript.h"

#include "graphics/Sprite.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"

// Keeps a button's Sprite in step with a bool by rereading it on each Update; without a flag from
// outside, the script points at its own ownFlag_.
ToggleButtonScript::ToggleButtonScript() : flag(&ownFlag_)
{}

// The caller's flag has to outlive the script, which keeps only its address.
ToggleButtonScript::ToggleButtonScript(bool* flag_, const char* offImage_, const char* onImage_)
    : offImage(offImage_),
      onImage(onImage_),
      flag(flag_ != nullptr ? flag_ : &ownFlag_)
{}

void ToggleButtonScript::Update(float dt)
{
    (void)dt;
    initialised = true;
    Sprite* sprite = owner != nullptr ? owner->GetComponent<Sprite>() : nullptr;
    if (sprite == nullptr)
        return;
    // onImage is null by default, and the fallback keeps a null pointer out of texturePath.
    const char* image = *flag ? onImage : offImage;
    sprite->texturePath = image != nullptr ? image : "";
}

void ToggleButtonScript::DescribeFields(FieldList& fields)
{
    fields.Group("InsertName");
}

Script* CreateToggleButtonScript()
{
    return new ToggleButtonScript();
}
