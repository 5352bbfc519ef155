// The sprite component: an object's picture. It holds only names (texture,
// program) and numbers; the GL objects live in the renderer's tables.
#pragma once

#include "objects/Component.h"

#include <cstdint>
#include <string>

class Sprite : public Component {
public:
    static constexpr ComponentType Type = ComponentType::Sprite;

    Sprite();

    // Names a texture already in the cache; loads nothing.
    void SetTexture(const std::string& name) { texturePath = name; }

    void DescribeFields(FieldList& fields) override;
    // Reads the saved values, then loads the texture if the cache lacks it.
    void Deserialize(Reader& reader) override;

    // Sheet cell, sent as "uvOffSet": (u, v) maps to (u * row + startFrame, v * columns + endFrame).
    float row = 1.0f;
    float columns = 1.0f;
    float startFrame = 0.0f;
    float endFrame = 0.0f;
    // Tint, sent as "spriteColor".
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    // Key of the mesh table (see MeshType).
    int32_t meshType = 0;
    bool visibility = true;
    std::string shaderName = "default";
    // File name under "Texture/".
    std::string texturePath;
};

// Creation function of "Sprite" for the component factory.
Component* CreateSprite();
