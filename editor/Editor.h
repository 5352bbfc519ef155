// The in-game level editor: the "options" bar (file names, level duration,
// script name, component type, the fourteen buttons) and the "VornEditor" bar
// that shows the selected objects' values through every ShowInEditor. The
// bars are filled and offered every input event, but never drawn.
//
// API:
//   Editor& GetEditor()                 the one editor, built on first use
//   class Editor : EditorVarSink        (installed as the sink by Init)
//     void Init()                       the bars, fields, buttons and enumeration; the
//                                       sink, the picker's selection and the bar guard
//     add-variable operations           AddIntVar, AddUIntVar, AddFloatVar, AddBoolVar,
//                                       AddDir3fVar, AddWritableDir3fVar, AddStringVar,
//                                       AddButton; PushGroup / PopGroup (a pop with no
//                                       group open does nothing)
//     std::string EditorVarDef(label, writable) const
//     void ShowObject(GameObject*)      the object's group, "name", "Core Level Object?" and
//                                       each component's ShowInEditor; the group depth is
//                                       the same afterwards
//     void SelectObject(GameObject*)    appends its id unless it is already the newest; Refresh
//     void Refresh()                    the object bar again for every selected object that exists
//     void ClearSelection()
//     GameObject* GetSelectedObject() const   newest selected object, or null if none or gone
//     static TakesEvent / TakesKey / OnMouseMotion / TakesLeftButton
//                                       the pump's offers to the bars (they take nothing)
//   The button handlers (Editor::On...) are in EditorButtons.cpp.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "editor/TweakBar.h"
#include "objects/ComponentType.h"
#include "objects/EditorVars.h"
#include "objects/ObjectRef.h"

class GameObject;
class Component;
class Script;

class Editor : public EditorVarSink {
public:
    static constexpr size_t NameFieldSize = 500;
    static constexpr int32_t ComponentTypeCount = 6;
    // "Component Type To Add" value -> component type name.
    static const char* const ComponentTypeNames[ComponentTypeCount];

    std::vector<std::string> groups;
    // Selected objects, oldest first.
    std::deque<ObjectRef> selection;
    int32_t componentTypeToAdd = 0;
    TwType componentTypeEnum = TW_TYPE_UNDEF;
    TwBar* optionsBar = nullptr;
    TwBar* editorBar = nullptr;
    float levelDuration = 5.0f;
    // Edited in place by the bar; always terminated.
    char FileName[NameFieldSize] = {};
    char ArchetypeName[NameFieldSize] = {};
    char TextureName[NameFieldSize] = {};
    std::string ScriptName;
    const char* editorBarName = "VornEditor";
    const char* optionsBarName = "options";

    void Init();

    void PushGroup(const char* name) override;
    void PopGroup() override;
    void AddIntVar(const char* label, int32_t* value, bool writable) override;
    void AddUIntVar(const char* label, uint32_t* value) override;
    void AddFloatVar(const char* label, float* value, bool writable, const char* bar) override;
    void AddBoolVar(const char* label, bool* value) override;
    void AddDir3fVar(const char* label, float* xyz, bool writable) override;
    void AddWritableDir3fVar(const char* label, float* xyz);
    void AddStringVar(const char* label, std::string* value, bool writable, const char* bar) override;
    void AddButton(const char* name, EditorButtonCallback callback, void* clientData, const char* label) override;
    void Refresh() override;

    std::string EditorVarDef(const char* label, bool writable) const;
    void ShowObject(GameObject* object);
    void SelectObject(GameObject* object);
    void ClearSelection();
    GameObject* GetSelectedObject() const;

    static void CopyStdStringToClient(std::string& destination, const std::string& source);
    // The pump's offers to the bars: an event, a key press, a mouse position
    // and a left-button change. True when the bars took it.
    static bool TakesEvent(const SDL_Event& event);
    static bool TakesKey(int32_t key, uint16_t modifiers);
    static void OnMouseMotion(int32_t x, int32_t y);
    static bool TakesLeftButton(bool pressed);

    // The buttons of the "options" bar, in their order.
    static void OnMakeDefaultBox(void* clientData);
    static void OnMakeDefaultSphere(void* clientData);
    static void OnMakeDefaultObject(void* clientData);
    static void OnMakeSegmentManager(void* clientData);
    static void OnMakeAssemblage(void* clientData);
    static void OnMakeCoreLevelStuff(void* clientData);
    static void OnSaveLevel(void* clientData);
    static void OnLoadLevel(void* clientData);
    static void OnSaveArchetype(void* clientData);
    static void OnLoadArchetype(void* clientData);
    static void OnLoadTexture(void* clientData);
    static void OnAddComponent(void* clientData);
    static void OnAddScript(void* clientData);
    static void OnKillSelectedObject(void* clientData);

    // "Save Level" presses in this run; names the next autosave copy.
    uint32_t saveCounter = 0;

private:
    // What the object bar was filled from, so a swept object or a replaced
    // component or script is noticed before the bar is read again.
    struct ShownObject {
        uint32_t id = 0;
        GameObject* object = nullptr;
        Component* components[::ComponentTypeCount] = {};
        std::vector<Script*> scripts;
        std::vector<const void*> generators;
    };
    static ShownObject Snapshot(GameObject* object);
    static bool SameAsShown(const ShownObject& shown);
    static void CheckShownObjects();

    TwBar* BarOrObjectBar(const char* bar) const;
    void AddVar(TwBar* bar, const char* label, TwType type, void* value, const std::string& def);

    std::vector<ShownObject> shown_;
};

Editor& GetEditor();

// True when the name is a level duration record's: a plain decimal number.
bool IsDurationName(const std::string& name);
