// Start-up registration of every folder's components and scripts, in one
// fixed order, independent of link order.
//
// API:
//   void RegisterAllTypes()      every folder's Register...Types(), in the order
//                                listed in Registration.cpp; repeatable
//   void InitObjectSystem()      RegisterAllTypes(), then BuildPermanentObjects();
//                                StartUp() calls it first thing, tests call it
//                                in their set-up
//
// Each folder registers its scripts from one table (objects/ScriptRegistry.h);
// a new folder adds one Register<Folder>Types() and one line here. Keys
// registered twice keep the later registration: graphics comes last so that
// "InsertName" creates a ScreenShake.
#pragma once

void RegisterAllTypes();
void InitObjectSystem();
