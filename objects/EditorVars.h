// The add-variable operations every ShowInEditor uses to put a component's or
// script's fields on the editor bar. The engine only forwards them: the level
// editor installs the sink at start-up; with no sink installed they do nothing.
// Bound pointers must outlive the bar entry (the editor refreshes its bar when
// the shown objects change).
#pragma once

#include <cstdint>
#include <string>

// A button's action; clientData is what the button was added with.
using EditorButtonCallback = void (*)(void* clientData);

class EditorVarSink {
public:
    virtual ~EditorVarSink() = default;
    virtual void PushGroup(const char* name) = 0;
    virtual void PopGroup() = 0;
    virtual void AddIntVar(const char* label, int32_t* value, bool writable) = 0;
    virtual void AddUIntVar(const char* label, uint32_t* value) = 0;
    virtual void AddFloatVar(const char* label, float* value, bool writable, const char* bar) = 0;
    virtual void AddBoolVar(const char* label, bool* value) = 0;
    virtual void AddDir3fVar(const char* label, float* xyz, bool writable) = 0;
    virtual void AddStringVar(const char* label, std::string* value, bool writable, const char* bar) = 0;
    // label: what the button shows, null for its name.
    virtual void AddButton(const char* name, EditorButtonCallback callback, void* clientData, const char* label) = 0;
    virtual void Refresh() = 0;
};

// The sink in use (null: none); the editor sets it once.
void SetEditorVarSink(EditorVarSink* sink);
EditorVarSink* GetEditorVarSink();

namespace EditorVars {

void PushGroup(const char* name);
void PopGroup();
void AddIntVar(const char* label, int32_t* value, bool writable);
void AddUIntVar(const char* label, uint32_t* value);
// bar: null for the object bar.
void AddFloatVar(const char* label, float* value, bool writable, const char* bar = nullptr);
void AddBoolVar(const char* label, bool* value);
// xyz: three consecutive floats (a Vec3's x, y, z).
void AddDir3fVar(const char* label, float* xyz, bool writable);
void AddWritableDir3fVar(const char* label, float* xyz);
void AddStringVar(const char* label, std::string* value, bool writable, const char* bar = nullptr);
// A button on the object bar, in the innermost open group, labelled as named
// unless a label is given.
void AddButton(const char* name, EditorButtonCallback callback, void* clientData, const char* label = nullptr);
// Shows the selected objects again (after a button changed what they hold).
void Refresh();

}  // namespace EditorVars
