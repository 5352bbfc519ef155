// Start-up registration of every subsystem's components and scripts, in one
// fixed order, independent of link order.
//
// API:
//   void RegisterObjectTypes()   component creators "Transform" and "ScriptBox"
//   void RegisterAllTypes()      every subsystem's Register...Types(), in the order
//                                listed in Registration.cpp; repeatable
//   void InitObjectSystem()      RegisterAllTypes(), then BuildPermanentObjects();
//                                the main loop calls it first thing at start-up,
//                                tests call it in their set-up
//
// To register a subsystem: write one Register<Subsystem>Types() that calls
// RegisterComponentCreator / RegisterScript / SetPermanentPartBuilder, and
// add a line for it to RegisterAllTypes(). Keys registered twice keep the
// later registration: graphics comes after gameplay so that "InsertName"
// creates a ScreenShake.
#pragma once

void RegisterObjectTypes();
void RegisterAllTypes();
void InitObjectSystem();
