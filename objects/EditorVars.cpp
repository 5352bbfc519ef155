// Forwarding of the add-variable operations to the installed editor sink.
#include "objects/EditorVars.h"

namespace {

// The one sink that all the forwarders below share. It is not owned: nothing here deletes it, so
// it must stay alive until another sink or null replaces it.
EditorVarSink* CurrentSink = nullptr;

}  // namespace

// Takes effect from the next forwarded call; the former sink is neither told nor deleted, and null
// turns the forwarders back into no-ops.
void SetEditorVarSink(EditorVarSink* sink)
{
    CurrentSink = sink;
}

EditorVarSink* GetEditorVarSink()
{
    return CurrentSink;
}

namespace EditorVars {

// The sink is looked up afresh at each call, so swapping it between a PushGroup and its PopGroup
// would give the new sink a pop it saw no push for.
void PushGroup(const char* name)
{
    if (CurrentSink != nullptr)
        CurrentSink->PushGroup(name);
}

void PopGroup()
{
    if (CurrentSink != nullptr)
        CurrentSink->PopGroup();
}

void AddIntVar(const char* label, int32_t* value, bool writable)
{
    if (CurrentSink != nullptr)
        CurrentSink->AddIntVar(label, value, writable);
}

void AddUIntVar(const char* label, uint32_t* value)
{
    if (CurrentSink != nullptr)
        CurrentSink->AddUIntVar(label, value);
}

void AddFloatVar(const char* label, float* value, bool writable, const char* bar)
{
    if (CurrentSink != nullptr)
        CurrentSink->AddFloatVar(label, value, writable, bar);
}

void AddBoolVar(const char* label, bool* value)
{
    if (CurrentSink != nullptr)
        CurrentSink->AddBoolVar(label, value);
}

void AddDir3fVar(const char* label, float* xyz, bool writable)
{
    if (CurrentSink != nullptr)
        CurrentSink->AddDir3fVar(label, xyz, writable);
}

// Needs no null check of its own, as AddDir3fVar makes it.
void AddWritableDir3fVar(const char* label, float* xyz)
{
    AddDir3fVar(label, xyz, true);
}

void AddStringVar(const char* label, std::string* value, bool writable, const char* bar)
{
    if (CurrentSink != nullptr)
        CurrentSink->AddStringVar(label, value, writable, bar);
}

void AddButton(const char* name, EditorButtonCallback callback, void* clientData, const char* label)
{
    if (CurrentSink != nullptr)
        CurrentSink->AddButton(name, callback, clientData, label);
}

void Refresh()
{
    if (CurrentSink != nullptr)
        CurrentSink->Refresh();
}

}  // namespace EditorVars
