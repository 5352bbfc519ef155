// Start-up registration of the object layer's own components.
//
// API:
//   void RegisterObjectTypes()   component creators "Transform" and "ScriptBox"
#pragma once

void RegisterObjectTypes();
