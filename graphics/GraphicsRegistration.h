// Start-up registration of the renderer's component ("Sprite") and of the
// camera object's Camera.
#pragma once

void RegisterGraphicsTypes();
