// The field description and its three walks: save, read back, editor bar.
#include "objects/FieldList.h"

#include "core/Matrix33.h"
#include "core/Matrix34.h"
#include "core/Quaternion.h"
#include "core/Serializer.h"
#include "core/Vec3.h"
#include "objects/Transform.h"

// Like the other modifiers, it changes the field in place and returns it, so calls chain onto what
// FieldList's adders return. Only the pointer is kept, so the text must live as long as the list;
// string literals do.
Field& Field::Label(const char* text)
{
    label = text;
    return *this;
}

Field& Field::ReadOnly()
{
    writable = false;
    return *this;
}

Field& Field::SavedOnly()
{
    shown = false;
    return *this;
}

Field& Field::EditorOnly()
{
    saved = false;
    return *this;
}

Field& Field::OnBar(const char* name)
{
    bar = name;
    return *this;
}

Field& Field::EmptyAs(const char* word)
{
    emptyWord = word;
    return *this;
}

// The returned reference points into the vector, and the next Add may reallocate it. Apply
// modifiers in the same statement and don't keep the reference across another Add.
Field& FieldList::Add(FieldKind kind, const char* key, void* value)
{
    Field field;
    field.kind = kind;
    field.key = key;
    // The label starts as the very same pointer as the key; ShowField compares the two pointers to
    // tell whether a button was relabelled.
    field.label = key;
    field.value = value;
    fields.push_back(field);
    return fields.back();
}

Field& FieldList::Float(const char* key, float* value)
{
    return Add(FieldKind::Float, key, value);
}

Field& FieldList::Int(const char* key, int32_t* value)
{
    return Add(FieldKind::Int, key, value);
}

Field& FieldList::Unsigned(const char* key, uint32_t* value)
{
    return Add(FieldKind::Unsigned, key, value);
}

Field& FieldList::Bool(const char* key, bool* value)
{
    return Add(FieldKind::Bool, key, value);
}

Field& FieldList::String(const char* key, std::string* value)
{
    return Add(FieldKind::String, key, value);
}

Field& FieldList::Vec3Block(const char* key, Vec3* value)
{
    return Add(FieldKind::Vec3Block, key, value);
}

Field& FieldList::XYZLines(const char* key, Vec3* value)
{
    return Add(FieldKind::XYZLines, key, value);
}

Field& FieldList::QuaternionBlock(const char* key, Quaternion* value)
{
    return Add(FieldKind::QuaternionBlock, key, value).SavedOnly();
}

Field& FieldList::Matrix33Block(const char* key, Matrix33* value)
{
    return Add(FieldKind::Matrix33Block, key, value).SavedOnly();
}

Field& FieldList::Matrix34Block(const char* key, Matrix34* value)
{
    return Add(FieldKind::Matrix34Block, key, value).SavedOnly();
}

// Reuses the common members: key holds the button's name and value holds clientData, which is
// handed back to the callback and never dereferenced here. EditorOnly keeps the button out of the
// save and load walks.
Field& FieldList::Button(const char* name, EditorButtonCallback callback, void* clientData)
{
    Field& field = Add(FieldKind::Button, name, clientData).EditorOnly();
    field.callback = callback;
    return field;
}

// False for an empty list or one of buttons alone; Component::Serialize then writes no block at
// all, not even an empty one.
bool FieldList::SavesAnything() const
{
    for (const Field& field : fields) {
        if (field.saved) {
            return true;
        }
    }
    return false;
}

namespace {

// The value pointer is untyped and kind is the only record of what it points to, so this cast
// holds only for String fields, as Vec3Of does only for the two vector kinds.
std::string& StringOf(const Field& field)
{
    return *static_cast<std::string*>(field.value);
}

Vec3& Vec3Of(const Field& field)
{
    return *static_cast<Vec3*>(field.value);
}

void SaveField(const Field& field, Writer& writer)
{
    switch (field.kind) {
    case FieldKind::Float:
        writer.WriteFloat(field.key, *static_cast<float*>(field.value));
        break;
    case FieldKind::Int:
        writer.WriteInt(field.key, *static_cast<int32_t*>(field.value));
        break;
    case FieldKind::Unsigned:
        writer.WriteUnsigned(field.key, *static_cast<uint32_t*>(field.value));
        break;
    case FieldKind::Bool:
        writer.WriteBool(field.key, *static_cast<bool*>(field.value));
        break;
    case FieldKind::String: {
        const std::string& text = StringOf(field);
        // The word stands in only on the way out, and the field itself stays empty: with
        // EmptyAs("none"), "" is written as none.
        writer.WriteString(field.key, field.emptyWord != nullptr && text.empty() ? field.emptyWord : text);
        break;
    }
    // The vector writes its own block and is not given the key, which for this kind serves only as
    // the default bar label.
    case FieldKind::Vec3Block:
        Vec3Of(field).Serialize(writer);
        break;
    case FieldKind::XYZLines:
        WriteXYZ(writer, Vec3Of(field).x, Vec3Of(field).y, Vec3Of(field).z);
        break;
    case FieldKind::QuaternionBlock:
        static_cast<Quaternion*>(field.value)->Serialize(writer);
        break;
    case FieldKind::Matrix33Block:
        static_cast<Matrix33*>(field.value)->Serialize(writer);
        break;
    case FieldKind::Matrix34Block:
        static_cast<Matrix34*>(field.value)->Serialize(writer);
        break;
    case FieldKind::Button:
        break;
    }
}

// Values are taken by position: the key is not passed to the reader or compared with the file.
// Reordering, adding or removing a saved field therefore changes how existing files are read.
void LoadField(const Field& field, Reader& reader)
{
    switch (field.kind) {
    case FieldKind::Float: {
        float& value = *static_cast<float*>(field.value);
        // The current value is passed as the fallback, so a default set before loading survives a
        // number that is not finite.
        value = reader.ReadFloat(value);
        break;
    }
    case FieldKind::Int:
        *static_cast<int32_t*>(field.value) = reader.ReadInt();
        break;
    // The signed result is cast, so a line holding -1 becomes 4294967295.
    case FieldKind::Unsigned:
        *static_cast<uint32_t*>(field.value) = static_cast<uint32_t>(reader.ReadInt());
        break;
    case FieldKind::Bool:
        *static_cast<bool*>(field.value) = reader.ReadBool();
        break;
    case FieldKind::String: {
        std::string text = reader.ReadString();
        // Undoes the substitution made in SaveField. The match is on the whole text, so with the
        // word "none" a string that really was none also comes back empty.
        if (field.emptyWord != nullptr && text == field.emptyWord) {
            text.clear();
        }
        StringOf(field) = std::move(text);
        break;
    }
    case FieldKind::Vec3Block:
        Vec3Of(field).Deserialize(reader);
        break;
    case FieldKind::XYZLines:
        // The order must match WriteXYZ in SaveField. The fallback is 0 here, unlike Float: a y of
        // 5 whose line is not finite ends as 0, not 5.
        for (float* value : {&Vec3Of(field).x, &Vec3Of(field).y, &Vec3Of(field).z}) {
            *value = reader.ReadFloat(0.0f);
        }
        break;
    case FieldKind::QuaternionBlock:
        static_cast<Quaternion*>(field.value)->Deserialize(reader);
        break;
    case FieldKind::Matrix33Block:
        static_cast<Matrix33*>(field.value)->Deserialize(reader);
        break;
    case FieldKind::Matrix34Block:
        static_cast<Matrix34*>(field.value)->Deserialize(reader);
        break;
    case FieldKind::Button:
        break;
    }
}

void ShowField(const Field& field)
{
    switch (field.kind) {
    case FieldKind::Float:
        EditorVars::AddFloatVar(field.label, static_cast<float*>(field.value), field.writable, field.bar);
        break;
    case FieldKind::Int:
        EditorVars::AddIntVar(field.label, static_cast<int32_t*>(field.value), field.writable);
        break;
    case FieldKind::Unsigned:
        EditorVars::AddUIntVar(field.label, static_cast<uint32_t*>(field.value));
        break;
    case FieldKind::Bool:
        EditorVars::AddBoolVar(field.label, static_cast<bool*>(field.value));
        break;
    case FieldKind::String:
        EditorVars::AddStringVar(field.label, &StringOf(field), field.writable, field.bar);
        break;
    case FieldKind::Vec3Block:
    case FieldKind::XYZLines:
        // Only the address of x is passed; the sink reaches y and z as the next two floats, so
        // Vec3 must keep the three adjacent and in this order.
        EditorVars::AddDir3fVar(field.label, &Vec3Of(field).x, field.writable);
        break;
    case FieldKind::Button: {
        // A button shows its name unless it was given another label.
        const char* label = field.label == field.key ? nullptr : field.label;
        EditorVars::AddButton(field.key, field.callback, field.value, label);
        break;
    } break;
    // The adders of these kinds clear shown and no modifier sets it again, so ShowFields passes
    // them over before this switch.
    case FieldKind::QuaternionBlock:
    case FieldKind::Matrix33Block:
    case FieldKind::Matrix34Block:
        break;
    }
}

}  // namespace

void SaveFields(const FieldList& fields, Writer& writer)
{
    for (const Field& field : fields.Fields()) {
        if (field.saved) {
            SaveField(field, writer);
        }
    }
}

// Applies the same saved test in the same order as SaveFields, which keeps the reader in step: a
// float, a button and an int write two values, and two are read back.
void LoadFields(const FieldList& fields, Reader& reader)
{
    for (const Field& field : fields.Fields()) {
        if (field.saved) {
            LoadField(field, reader);
        }
    }
}

// The pop repeats the test made for the push, so groups stay balanced. With no group name, the
// fields land in whatever group the caller has open.
void ShowFields(const FieldList& fields)
{
    if (fields.GroupName() != nullptr) {
        EditorVars::PushGroup(fields.GroupName());
    }
    for (const Field& field : fields.Fields()) {
        if (field.shown) {
            ShowField(field);
        }
    }
    if (fields.GroupName() != nullptr) {
        EditorVars::PopGroup();
    }
}
