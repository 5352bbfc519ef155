// Start-up registration of the renderer's component ("Sprite"), the camera
// scripts ("CameraCenterer", "InsertName") and the camera object's Camera and
// scripts. Runs after gameplay, so "InsertName" ends up a ScreenShake.
#pragma once

void RegisterGraphicsTypes();
