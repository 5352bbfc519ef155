// SpriteText component.
#include "graphics/SpriteText.h"
#include "objects/EditorVars.h"

SpriteText::SpriteText() : Component(ComponentType::SpriteText)
{}

void SpriteText::ShowInEditor()
{
    EditorVars::PushGroup("SpriteText");
    EditorVars::AddFloatVar("r", &r, true);
    EditorVars::AddFloatVar("g", &g, true);
    EditorVars::AddFloatVar("b", &b, true);
    EditorVars::AddFloatVar("a", &a, true);
    EditorVars::AddStringVar("text", &text, true);
    EditorVars::AddFloatVar("fontsize", &fontsize, true);
    EditorVars::AddFloatVar("x scale", &scale[0][0], true);
    EditorVars::AddFloatVar("y scale", &scale[1][1], true);
    EditorVars::AddFloatVar("z scale", &scale[2][2], true);
    EditorVars::PopGroup();
}
