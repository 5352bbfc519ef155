// The text component: one line of text drawn from a font's glyph atlas,
// centred on its object and placed, turned and sized by its Transform.
// Built only by code; never saved.
#pragma once

#include "objects/Component.h"

#include <glm/glm.hpp>

#include <string>

class SpriteText : public Component {
public:
    static constexpr ComponentType Type = ComponentType::SpriteText;

    SpriteText();

    void SetText(std::string newText) { text = std::move(newText); }
    void DescribeFields(FieldList& fields) override;

    bool active = true;
    // Extra scale in the object's own frame (the diagonal is what is used).
    glm::mat4 scale{1.0f};
    // Colour, black by default; sent as "spriteColor".
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    std::string text;
    // Shown in the editor; the drawn size comes from the Transform.
    float fontsize = 12.0f;
    // Key of the font cache.
    const char* font = "ZuvoVuvavi.ttf";
};
