// Sprite component: defaults, saved form and texture loading on read.
#include "graphics/Sprite.h"

#include "core/Serializer.h"
#include "graphics/Graphics.h"
#include "objects/EditorVars.h"

namespace {

// An empty string is saved as this word.
const char* const EmptyStringWord = "NULLSTRING";

std::string SavedString(const std::string& value)
{
    return value.empty() ? EmptyStringWord : value;
}

std::string LoadedString(const std::string& value)
{
    return value == EmptyStringWord ? std::string() : value;
}

}  // namespace

Sprite::Sprite() : Component(ComponentType::Sprite)
{}

Component* CreateSprite()
{
    return new Sprite();
}

void Sprite::Serialize(Writer& writer)
{
    writer.BeginComponent("Sprite");
    writer.WriteFloat("row", row);
    writer.WriteFloat("columns", columns);
    writer.WriteFloat("start frame", startFrame);
    writer.WriteFloat("end frame", endFrame);
    writer.WriteFloat("r", r);
    writer.WriteFloat("g", g);
    writer.WriteFloat("b", b);
    writer.WriteFloat("a", a);
    writer.WriteInt("mesh type", meshType);
    writer.WriteBool("visibility", visibility);
    writer.WriteString("shader name", SavedString(shaderName));
    writer.WriteString("texture path", SavedString(texturePath));
    writer.EndBlock();
}

void Sprite::Deserialize(Reader& reader)
{
    row = reader.ReadFloat(row);
    columns = reader.ReadFloat(columns);
    startFrame = reader.ReadFloat(startFrame);
    endFrame = reader.ReadFloat(endFrame);
    r = reader.ReadFloat(r);
    g = reader.ReadFloat(g);
    b = reader.ReadFloat(b);
    a = reader.ReadFloat(a);
    meshType = reader.ReadInt();
    visibility = reader.ReadBool();
    shaderName = LoadedString(reader.ReadString());
    texturePath = LoadedString(reader.ReadString());

    // Loading a level brings its textures into the cache once; a name that
    // maps to no texture (an empty one included) is tried again.
    if (Graphics::GetTexture(texturePath) == 0)
        Graphics::LoadTexture(texturePath);
}

void Sprite::ShowInEditor()
{
    EditorVars::PushGroup("Sprite");
    EditorVars::AddFloatVar("row", &row, true);
    EditorVars::AddFloatVar("columns", &columns, true);
    EditorVars::AddFloatVar("start frame", &startFrame, true);
    EditorVars::AddFloatVar("end frame", &endFrame, true);
    EditorVars::AddFloatVar("r", &r, true);
    EditorVars::AddFloatVar("g", &g, true);
    EditorVars::AddFloatVar("b", &b, true);
    EditorVars::AddFloatVar("a", &a, true);
    EditorVars::AddBoolVar("visibility", &visibility);
    // Naming another picture loads nothing; the editor's "Load Texture" does.
    EditorVars::AddStringVar("Sprite Name", &texturePath, true);
    EditorVars::PopGroup();
}
