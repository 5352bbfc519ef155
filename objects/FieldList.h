// One description of a saved type's fields. Saving, reading back and the
// editor bar all walk the same list, so the three cannot drift apart.
//
// API:
//   class FieldList
//     void Group(const char* name)              the bar group the fields are shown in;
//                                               without one they are shown in the open group
//     Field& Float(key, float*)                 one value line each ...
//     Field& Int(key, int32_t*)
//     Field& Unsigned(key, uint32_t*)           read back through ReadInt (clamped to int32)
//     Field& Bool(key, bool*)
//     Field& String(key, std::string*)
//     Field& Vec3Block(key, Vec3*)              a "Vec3" block (x_, y_, z_); shown as a direction
//     Field& XYZLines(key, Vec3*)               three lines x, y, z; a non-finite one reads as 0
//     Field& QuaternionBlock(key, Quaternion*)  a block, never shown
//     Field& Matrix33Block(key, Matrix33*)      a block, never shown
//     Field& Matrix34Block(key, Matrix34*)      a block, never shown
//     Field& Button(name, callback, clientData) on the bar only
//     Fields(), GroupName(), SavesAnything()     for the walks and tests
//   struct Field, modifiers returning the field:
//     Label(text)    the bar's label when it differs from the save key
//     ReadOnly()     shown but not editable on the bar
//     SavedOnly()    saved, not on the bar          EditorOnly()   on the bar, not saved
//     OnBar(name)    a float or string on that bar instead of the object bar
//     EmptyAs(word)  a string saved as word when empty, and read back empty from it
//   void SaveFields(const FieldList&, Writer&)     the saved fields in order
//   void LoadFields(const FieldList&, Reader&)     read in the same order; a float that is not
//                                                  finite keeps the field's current value
//   void ShowFields(const FieldList&)              the shown fields in order, inside the group
//                                                  when one is named
//   FieldList DescribedFields(T&)                  what a DescribeFields(FieldList&) gives
// Bound pointers must outlive the walk (and the bar entry, see EditorVars.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/EditorVars.h"

class Reader;
class Writer;
struct Vec3;
struct Quaternion;
struct Matrix33;
struct Matrix34;

enum class FieldKind : uint8_t {
    Float,
    Int,
    Unsigned,
    Bool,
    String,
    Vec3Block,
    XYZLines,
    QuaternionBlock,
    Matrix33Block,
    Matrix34Block,
    Button
};

struct Field {
    FieldKind kind = FieldKind::Float;
    const char* key = "";
    const char* label = "";
    void* value = nullptr;
    bool saved = true;
    bool shown = true;
    bool writable = true;
    const char* bar = nullptr;
    const char* emptyWord = nullptr;
    EditorButtonCallback callback = nullptr;

    Field& Label(const char* text);
    Field& ReadOnly();
    Field& SavedOnly();
    Field& EditorOnly();
    Field& OnBar(const char* name);
    Field& EmptyAs(const char* word);
};

class FieldList {
public:
    void Group(const char* name) { group = name; }

    Field& Float(const char* key, float* value);
    Field& Int(const char* key, int32_t* value);
    Field& Unsigned(const char* key, uint32_t* value);
    Field& Bool(const char* key, bool* value);
    Field& String(const char* key, std::string* value);
    Field& Vec3Block(const char* key, Vec3* value);
    Field& XYZLines(const char* key, Vec3* value);
    Field& QuaternionBlock(const char* key, Quaternion* value);
    Field& Matrix33Block(const char* key, Matrix33* value);
    Field& Matrix34Block(const char* key, Matrix34* value);
    Field& Button(const char* name, EditorButtonCallback callback, void* clientData);

    const std::vector<Field>& Fields() const { return fields; }
    const char* GroupName() const { return group; }
    bool SavesAnything() const;

private:
    Field& Add(FieldKind kind, const char* key, void* value);

    const char* group = nullptr;
    std::vector<Field> fields;
};

void SaveFields(const FieldList& fields, Writer& writer);
void LoadFields(const FieldList& fields, Reader& reader);
void ShowFields(const FieldList& fields);

// The fields a script, component or objective describes.
template <typename T>
FieldList DescribedFields(T& described)
{
    FieldList fields;
    described.DescribeFields(fields);
    return fields;
}
