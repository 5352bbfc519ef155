// SpriteText component.
#include "graphics/SpriteText.h"

SpriteText::SpriteText() : Component(ComponentType::SpriteText)
{
}

void SpriteText::ShowInEditor()
{
    // Editor: PushGroup("SpriteText"); float fields "r", "g", "b", "a"; writable string
    // "text" bound to text on "VornEditor"; float "fontsize"; floats "x scale", "y scale",
    // "z scale" bound to scale's diagonal (all writable, step 0.01); PopGroup().
}
