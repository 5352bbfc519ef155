// The editor: bars, the add-variable operations, groups and the selection.
#include "editor/Editor.h"

#include "core/System.h"
#include "menus/MouseComponent.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Script.h"
#include "objects/ScriptBox.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <cstring>

// Fills two tweak bars, one with fixed fields and buttons and one with the variables of the
// selected objects. Init builds both and then installs the editor as the variable sink and the
// picker's selection. Refresh empties the object bar and calls ShowObject for each selected object
// that still exists, and each component's ShowInEditor adds its variables through the sink. The
// bar is given raw addresses inside live objects, so ShowObject also records a snapshot of what it
// showed. The bar guard compares these snapshots with the live objects and refreshes at the first
// difference.
const char* const Editor::ComponentTypeNames[Editor::ComponentTypeCount] = {
    "Sprite", "RigidBody", "BoxCollider", "SphereCollider", "ScriptBox", "GivePoints",
};

Editor& GetEditor()
{
    // Never destroyed: bound fields outlive every bar entry.
    static Editor* editor = new Editor();
    return *editor;
}

namespace {

void CopyText(char (&field)[Editor::NameFieldSize], const char* text)
{
    // With a text of 499 characters or more strncpy writes no terminator, so the last byte is set
    // separately.
    std::strncpy(field, text, Editor::NameFieldSize - 1);
    field[Editor::NameFieldSize - 1] = '\0';
}

void ClearEditorSelection()
{
    GetEditor().ClearSelection();
}

void RefreshEditor()
{
    GetEditor().Refresh();
}

void SelectInEditor(GameObject* object)
{
    GetEditor().SelectObject(object);
}

}  // namespace

void Editor::Init()
{
    levelDuration = 5.0f;
    // EditorVarDef puts a variable into the innermost open group, so a group left from an earlier
    // run would swallow the options fields added below.
    groups.clear();
    shown_.clear();
    TwInit(TW_OPENGL_CORE, nullptr);
    TwCopyStdStringToClientFunc(CopyStdStringToClient);

    optionsBar = TwNewBar(optionsBarName);
    editorBar = TwNewBar(editorBarName);
    // A second start-up (tests) fills the bars afresh.
    TwRemoveAllVars(optionsBar);
    TwRemoveAllVars(editorBar);
    TwSetBarGuard(editorBar, CheckShownObjects);

    ScriptName = "Enter Script Name here";
    CopyText(FileName, "Enter File Name Here");
    CopyText(ArchetypeName, "Enter Archetype Name Here");
    CopyText(TextureName, "Enter Texture Name Here");

    const TwType nameField = TW_TYPE_CSSTRING(NameFieldSize);
    TwAddVarRW(optionsBar, "FileName", nameField, FileName, " label='FileName' ");
    TwAddVarRW(optionsBar, "ArchetypeName", nameField, ArchetypeName, " label='ArchetypeName' ");
    TwAddVarRW(optionsBar, "TextureName", nameField, TextureName, " label='TextureName' ");
    AddFloatVar("Level Duration", &levelDuration, true, optionsBarName);
    AddStringVar("Script Name", &ScriptName, true, optionsBarName);

    TwAddButton(optionsBar, "Make default box", OnMakeDefaultBox, nullptr, "");
    TwAddButton(optionsBar, "Make default sphere", OnMakeDefaultSphere, nullptr, "");
    TwAddButton(optionsBar, "Make default object", OnMakeDefaultObject, nullptr, "");
    TwAddButton(optionsBar, "Make segment manager", OnMakeSegmentManager, nullptr, "");
    TwAddButton(optionsBar, "Make Assemblage", OnMakeAssemblage, nullptr, "");
    TwAddButton(optionsBar, "Make Core Level Stuff", OnMakeCoreLevelStuff, nullptr, "");
    // The handler is given the address of the field, not a copy, so a press sees what the field
    // holds at that moment.
    TwAddButton(optionsBar, "Save Level", OnSaveLevel, FileName, "");
    TwAddButton(optionsBar, "Load Level", OnLoadLevel, FileName, "");
    TwAddButton(optionsBar, "Save Archetype", OnSaveArchetype, ArchetypeName, "");
    TwAddButton(optionsBar, "Load Archetype", OnLoadArchetype, ArchetypeName, "");
    TwAddButton(optionsBar, "Load Texture", OnLoadTexture, TextureName, "");
    TwAddButton(optionsBar, "Add Component", OnAddComponent, &componentTypeToAdd, "");
    TwAddButton(optionsBar, "Add Script", OnAddScript, &ScriptName, "");
    TwAddButton(optionsBar, "Kill Selected Object", OnKillSelectedObject, nullptr, "");

    TwEnumVal types[ComponentTypeCount];
    // The enumeration value is the index into ComponentTypeNames: 2 shows as "BoxCollider". A new
    // name must keep the order and raise the count.
    for (int32_t value = 0; value < ComponentTypeCount; ++value)
        types[value] = TwEnumVal{value, ComponentTypeNames[value]};
    componentTypeEnum = TwDefineEnum("ComponentType", types, ComponentTypeCount);
    componentTypeToAdd = 0;
    TwAddVarRW(optionsBar, "Component Type To Add", componentTypeEnum, &componentTypeToAdd, "");

    TwWindowSize(System::GetWindowWidth(), System::GetWindowHeight());

    // Installed after the bars exist, because the sink's add-variable methods write to editorBar.
    SetEditorVarSink(this);
    PickerSelection picker;
    picker.clear = ClearEditorSelection;
    picker.refresh = RefreshEditor;
    picker.select = SelectInEditor;
    SetPickerSelection(picker);
}

// ---- Definitions and groups

std::string Editor::EditorVarDef(const char* label, bool writable) const
{
    std::string def;
    if (!writable)
        def += " readonly='true' ";
    def += " label='";
    def += label != nullptr ? label : "";
    def += "' ";
    // Only the innermost group is named here; PopGroup defines the nesting. A read-only "Mass" in
    // group Box gives readonly='true' label='Mass' group=Box.
    if (!groups.empty())
        def += " group=" + groups.back() + " ";
    return def;
}

void Editor::PushGroup(const char* name)
{
    // A null name still opens a group, so the caller's matching PopGroup closes this one and not
    // its parent.
    groups.emplace_back(name != nullptr ? name : "");
}

void Editor::PopGroup()
{
    if (groups.empty())
        return;
    // With Crate and then Sprite open, the pop defines "VornEditor/Sprite group='Crate'", after
    // the variables naming Sprite were added. An outermost group has no parent and needs no
    // define. Both references point into groups, so they must be used before pop_back.
    if (groups.size() >= 2) {
        const std::string& inner = groups[groups.size() - 1];
        const std::string& parent = groups[groups.size() - 2];
        const std::string define = std::string(editorBarName) + "/" + inner + " group='" + parent + "'";
        TwDefine(define.c_str());
    }
    groups.pop_back();
}

// ---- Add-variable operations

TwBar* Editor::BarOrObjectBar(const char* bar) const
{
    // Null stands for the object bar; Init reaches the options bar by passing its name.
    return bar != nullptr ? TwNewBar(bar) : editorBar;
}

void Editor::AddVar(TwBar* bar, const char* label, TwType type, void* value, const std::string& def)
{
    // A null label adds nothing; EditorVarDef has already run by then, which is why it accepts
    // null too.
    if (label != nullptr)
        TwAddVarRW(bar, label, type, value, def.c_str());
}

void Editor::AddIntVar(const char* label, int32_t* value, bool writable)
{
    AddVar(editorBar, label, TW_TYPE_INT32, value, EditorVarDef(label, writable));
}

void Editor::AddUIntVar(const char* label, uint32_t* value)
{
    AddVar(editorBar, label, TW_TYPE_UINT32, value, EditorVarDef(label, true));
}

void Editor::AddFloatVar(const char* label, float* value, bool writable, const char* bar)
{
    // The definition ends in a space with or without a group, so the step can be appended
    // directly.
    AddVar(BarOrObjectBar(bar), label, TW_TYPE_FLOAT, value, EditorVarDef(label, writable) + "step=0.01");
}

void Editor::AddBoolVar(const char* label, bool* value)
{
    AddVar(editorBar, label, TW_TYPE_BOOLCPP, value, EditorVarDef(label, true));
}

void Editor::AddDir3fVar(const char* label, float* xyz, bool writable)
{
    AddVar(editorBar, label, TW_TYPE_DIR3F, xyz, EditorVarDef(label, writable));
}

void Editor::AddWritableDir3fVar(const char* label, float* xyz)
{
    AddDir3fVar(label, xyz, true);
}

void Editor::AddStringVar(const char* label, std::string* value, bool writable, const char* bar)
{
    AddVar(BarOrObjectBar(bar), label, TW_TYPE_STDSTRING, value, EditorVarDef(label, writable));
}

void Editor::AddButton(const char* name, EditorButtonCallback callback, void* clientData, const char* label)
{
    // The name serves as the label when none is given, and passing true merely keeps the read-only
    // mark out.
    if (name != nullptr)
        TwAddButton(editorBar, name, callback, clientData, EditorVarDef(label != nullptr ? label : name, true).c_str());
}

void Editor::CopyStdStringToClient(std::string& destination, const std::string& source)
{
    if (&destination != &source)
        destination = source;
}

bool Editor::TakesEvent(const SDL_Event& event)
{
    return TwEventSDL(&event, 2, 0) != 0;
}

bool Editor::TakesKey(int32_t key, uint16_t modifiers)
{
    return TwKeyPressed(key, modifiers) != 0;
}

void Editor::OnMouseMotion(int32_t x, int32_t y)
{
    TwMouseMotion(x, y);
}

bool Editor::TakesLeftButton(bool pressed)
{
    return TwMouseButton(pressed ? TW_MOUSE_PRESSED : TW_MOUSE_RELEASED, TW_MOUSE_LEFT) != 0;
}

// ---- Objects and selection

void Editor::ShowObject(GameObject* object)
{
    if (object == nullptr)
        return;
    const size_t depth = groups.size();
    PushGroup(object->name.empty() ? "Nameless-Object" : object->name.c_str());
    AddStringVar("name", &object->name, true, nullptr);
    AddBoolVar("Core Level Object?", &object->Core);
    // The leading :: picks the global count of component slots; the plain name would mean the
    // editor's own 6 addable types.
    for (size_t slot = 0; slot < ::ComponentTypeCount; ++slot) {
        if (Component* component = object->GetComponent(static_cast<ComponentType>(slot)))
            component->ShowInEditor();
    }
    // Groups a ShowInEditor left open end here, so the next object starts level.
    if (groups.size() > depth + 1)
        groups.resize(depth + 1);
    // If a ShowInEditor popped too often and closed this object's group already, the sizes differ
    // and no group of the caller is popped.
    if (groups.size() == depth + 1)
        PopGroup();
    // Taken last, so it records the components as the ShowInEditor calls left them.
    shown_.push_back(Snapshot(object));
}

void Editor::SelectObject(GameObject* object)
{
    if (object == nullptr)
        return;
    // Only the newest entry is compared: selecting ids 4, 4, 7, 4 leaves 4, 7, 4.
    if (selection.empty() || selection.back().Id() != object->id)
        selection.emplace_back(object);
    Refresh();
}

void Editor::Refresh()
{
    TwRemoveAllVars(editorBar);
    // Emptied together with the bar, so the snapshots describe exactly the objects shown. Selected
    // objects that are gone are skipped below but stay in the selection.
    shown_.clear();
    for (const ObjectRef& selected : selection) {
        if (GameObject* object = selected.Get())
            ShowObject(object);
    }
}

void Editor::ClearSelection()
{
    // The object bar keeps its variables until the next Refresh.
    selection.clear();
}

GameObject* Editor::GetSelectedObject() const
{
    // When the newest object is gone the result is null, with no fall back to an older selection.
    return selection.empty() ? nullptr : selection.back().Get();
}

// ---- Keeping the object bar bound to live things

Editor::ShownObject Editor::Snapshot(GameObject* object)
{
    ShownObject shown;
    shown.id = object->id;
    shown.object = object;
    for (size_t slot = 0; slot < ::ComponentTypeCount; ++slot)
        shown.components[slot] = object->GetComponent(static_cast<ComponentType>(slot));
    // The list of pointers is copied, so a script added, removed or reordered later shows up as a
    // difference.
    if (const ScriptBox* box = object->GetComponent<ScriptBox>())
        shown.scripts = box->scripts;
    // Stored as plain addresses, since generators are only compared for identity.
    if (const VornPhysics::RigidBody* body = object->GetComponent<VornPhysics::RigidBody>())
        shown.generators.assign(body->generators.begin(), body->generators.end());
    return shown;
}

bool Editor::SameAsShown(const ShownObject& shown)
{
    GameObject* object = GetObjectManager().GetObject(shown.id);
    // The stored pointer is compared but never followed, as its object may be gone. ShowObject
    // records no null object, so past this test the object is the live one and Snapshot may read
    // it.
    if (object != shown.object)
        return false;
    const ShownObject now = Snapshot(object);
    // Addresses are compared, not values: an edited number needs no refresh because the bar is
    // bound to its address, while a replaced component does.
    return std::equal(std::begin(now.components), std::end(now.components), std::begin(shown.components)) &&
           now.scripts == shown.scripts && now.generators == shown.generators;
}

void Editor::CheckShownObjects()
{
    Editor& editor = GetEditor();
    for (const ShownObject& shown : editor.shown_) {
        if (!SameAsShown(shown)) {
            // Refresh clears and refills shown_, which invalidates this loop and its reference, so
            // the return must follow at once; one refresh covers all the objects anyway.
            editor.Refresh();
            return;
        }
    }
}
