// SpriteText component.
#include "graphics/SpriteText.h"
#include "objects/FieldList.h"

SpriteText::SpriteText() : Component(ComponentType::SpriteText)
{}

void SpriteText::DescribeFields(FieldList& fields)
{
    fields.Group("SpriteText");
    fields.Float("r", &r).EditorOnly();
    fields.Float("g", &g).EditorOnly();
    fields.Float("b", &b).EditorOnly();
    fields.Float("a", &a).EditorOnly();
    fields.String("text", &text).EditorOnly();
    fields.Float("fontsize", &fontsize).EditorOnly();
    // The matrix diagonal holds the three scale factors, so each axis is shown as a plain number;
    // the other twelve elements get no field and stay as code set them.
    fields.Float("x scale", &scale[0][0]).EditorOnly();
    fields.Float("y scale", &scale[1][1]).EditorOnly();
    fields.Float("z scale", &scale[2][2]).EditorOnly();
}
