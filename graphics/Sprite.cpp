// Sprite component: defaults, saved form and texture loading on read.
#include "graphics/Sprite.h"

#include "core/Serializer.h"
#include "graphics/Graphics.h"
#include "objects/FieldList.h"

namespace {

// Saved in place of an empty name.
const char* const EmptyStringWord = "NULLSTRING";

}  // namespace

Sprite::Sprite() : Component(ComponentType::Sprite)
{}

Component* CreateSprite()
{
    return new Sprite();
}

void Sprite::DescribeFields(FieldList& fields)
{
    fields.Group("Sprite");
    fields.Float("row", &row);
    fields.Float("columns", &columns);
    fields.Float("start frame", &startFrame);
    fields.Float("end frame", &endFrame);
    fields.Float("r", &r);
    fields.Float("g", &g);
    fields.Float("b", &b);
    fields.Float("a", &a);
    fields.Int("mesh type", &meshType).SavedOnly();
    fields.Bool("visibility", &visibility);
    fields.String("shader name", &shaderName).SavedOnly().EmptyAs(EmptyStringWord);
    // Naming another picture loads nothing; the editor's "Load Texture" does.
    fields.String("texture path", &texturePath).Label("Sprite Name").EmptyAs(EmptyStringWord);
}

void Sprite::Deserialize(Reader& reader)
{
    Component::Deserialize(reader);

    // Loading a level brings its textures into the cache once; a name that
    // maps to no texture (an empty one included) is tried again.
    if (Graphics::GetTexture(texturePath) == 0)
        Graphics::LoadTexture(texturePath);
}
