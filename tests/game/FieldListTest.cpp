// Every registered script and component kind through its one field list:
// saved with a distinct value in each saved field, read into a fresh one and
// saved again gives the same text, and the editor bar shows exactly the
// described fields, in order, inside the described group.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/Matrix33.h"
#include "core/Matrix34.h"
#include "core/Quaternion.h"
#include "core/Serializer.h"
#include "core/Vec3.h"
#include "game/Registration.h"
#include "objects/Component.h"
#include "objects/ComponentFactory.h"
#include "objects/EditorVars.h"
#include "objects/FieldList.h"
#include "objects/ObjectManager.h"
#include "objects/Script.h"
#include "objects/ScriptRegistry.h"
#include "physics/ForceGenerator.h"
#include "tests/support/TempDirHelper.h"

namespace {

// Kinds whose bar is written by hand (it shows more than fields: buttons per
// list entry, a rotation worked out from the pose, the scripts of a box).
const std::vector<std::string> HandWrittenBars = {"RigidBody", "ScriptBox", "SegmentManager"};

bool HasHandWrittenBar(const std::string& name)
{
    for (const std::string& handWritten : HandWrittenBars)
        if (handWritten == name)
            return true;
    return false;
}

// Records what reaches the bar, one line per call.
class RecordingSink : public EditorVarSink {
public:
    std::vector<std::string> lines;

    void PushGroup(const char* name) override { lines.push_back(std::string("group ") + name); }
    void PopGroup() override { lines.push_back("end group"); }
    void AddIntVar(const char* label, int32_t* value, bool writable) override { Add("int", label, value, writable); }
    void AddUIntVar(const char* label, uint32_t* value) override { Add("unsigned", label, value, true); }
    void AddFloatVar(const char* label, float* value, bool writable, const char* bar) override
    {
        Add("float", label, value, writable, bar);
    }
    void AddBoolVar(const char* label, bool* value) override { Add("bool", label, value, true); }
    void AddDir3fVar(const char* label, float* xyz, bool writable) override { Add("dir", label, xyz, writable); }
    void AddStringVar(const char* label, std::string* value, bool writable, const char* bar) override
    {
        Add("string", label, value, writable, bar);
    }
    void AddButton(const char* name, EditorButtonCallback callback, void* clientData, const char* label) override
    {
        (void)callback;
        Add("button", label != nullptr ? label : name, clientData, true);
    }
    void Refresh() override {}

private:
    void Add(const char* kind, const char* label, const void* value, bool writable, const char* bar = nullptr)
    {
        char address[32];
        std::snprintf(address, sizeof address, "%p", value);
        lines.push_back(std::string(kind) + " " + label + (writable ? "" : " read-only") + " @" + address +
                        (bar != nullptr ? std::string(" on ") + bar : std::string()));
    }
};

// What the bar must show for a description, in the sink's words.
std::vector<std::string> ExpectedBar(const FieldList& fields)
{
    static const char* const kindWords[] = {"float", "int", "unsigned", "bool", "string", "dir",
                                            "dir",   "",    "",         "",     "button"};
    RecordingSink expected;
    if (fields.GroupName() != nullptr)
        expected.PushGroup(fields.GroupName());
    for (const Field& field : fields.Fields()) {
        if (!field.shown)
            continue;
        const bool writable = field.writable || field.kind == FieldKind::Bool || field.kind == FieldKind::Unsigned ||
                              field.kind == FieldKind::Button;
        char address[32];
        std::snprintf(address, sizeof address, "%p", field.value);
        expected.lines.push_back(std::string(kindWords[static_cast<int>(field.kind)]) + " " + field.label +
                                 (writable ? "" : " read-only") + " @" + address +
                                 (field.bar != nullptr ? std::string(" on ") + field.bar : std::string()));
    }
    if (fields.GroupName() != nullptr)
        expected.PopGroup();
    return expected.lines;
}

// Gives every saved field a value of its own, different from the defaults,
// so a field read into its neighbour's place shows in the text.
void FillSavedFields(const FieldList& fields)
{
    int n = 0;
    for (const Field& field : fields.Fields()) {
        if (!field.saved)
            continue;
        ++n;
        const float f = 0.5f + static_cast<float>(n);
        switch (field.kind) {
        case FieldKind::Float:
            *static_cast<float*>(field.value) = f;
            break;
        case FieldKind::Int:
            *static_cast<int32_t*>(field.value) = n + 1;
            break;
        case FieldKind::Unsigned:
            *static_cast<uint32_t*>(field.value) = static_cast<uint32_t>(n + 1);
            break;
        case FieldKind::Bool:
            *static_cast<bool*>(field.value) = !*static_cast<bool*>(field.value);
            break;
        case FieldKind::String:
            // One empty string, so a word saved for empty names goes both ways.
            *static_cast<std::string*>(field.value) = n % 2 == 0 ? "" : "name" + std::to_string(n);
            break;
        case FieldKind::Vec3Block:
        case FieldKind::XYZLines:
            *static_cast<Vec3*>(field.value) = Vec3(f, f + 0.25f, f + 0.5f);
            break;
        case FieldKind::QuaternionBlock:
            *static_cast<Quaternion*>(field.value) = Quaternion(f, 0.0f, 0.0f, 0.125f);
            break;
        case FieldKind::Matrix33Block:
            static_cast<Matrix33*>(field.value)->m[4] = f;
            break;
        case FieldKind::Matrix34Block:
            static_cast<Matrix34*>(field.value)->translation = Vec3(f, 2.0f, 3.0f);
            break;
        case FieldKind::Button:
            break;
        }
    }
}

// The saved fields' values as text, in order.
std::vector<std::string> SavedValues(const FieldList& fields)
{
    std::vector<std::string> values;
    for (const Field& field : fields.Fields()) {
        if (!field.saved)
            continue;
        switch (field.kind) {
        case FieldKind::Float:
            values.push_back(std::to_string(*static_cast<float*>(field.value)));
            break;
        case FieldKind::Int:
            values.push_back(std::to_string(*static_cast<int32_t*>(field.value)));
            break;
        case FieldKind::Unsigned:
            values.push_back(std::to_string(*static_cast<uint32_t*>(field.value)));
            break;
        case FieldKind::Bool:
            values.push_back(*static_cast<bool*>(field.value) ? "true" : "false");
            break;
        case FieldKind::String:
            values.push_back("\"" + *static_cast<std::string*>(field.value) + "\"");
            break;
        case FieldKind::Vec3Block:
        case FieldKind::XYZLines: {
            const Vec3& v = *static_cast<Vec3*>(field.value);
            values.push_back(std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z));
            break;
        }
        case FieldKind::QuaternionBlock: {
            const Quaternion& q = *static_cast<Quaternion*>(field.value);
            values.push_back(std::to_string(q.r) + " " + std::to_string(q.k));
            break;
        }
        case FieldKind::Matrix33Block:
            values.push_back(std::to_string(static_cast<Matrix33*>(field.value)->m[4]));
            break;
        case FieldKind::Matrix34Block:
            values.push_back(std::to_string(static_cast<Matrix34*>(field.value)->translation.x));
            break;
        case FieldKind::Button:
            break;
        }
    }
    return values;
}

class FieldListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        previousSink = GetEditorVarSink();
    }
    void TearDown() override { SetEditorVarSink(previousSink); }

    // Saves through a Writer into a file of the temporary folder; the text.
    std::string SavedText(const std::string& fileName, const std::function<void(Writer&)>& save)
    {
        // Force generators number themselves afresh in every save.
        ResetForceGeneratorSaveIds();
        Writer writer;
        EXPECT_TRUE(writer.Open(folder.File(fileName)));
        save(writer);
        EXPECT_TRUE(writer.Close());
        return ReadTestFile(folder.File(fileName));
    }

    std::vector<std::string> ShownBar(const std::function<void()>& show)
    {
        RecordingSink sink;
        SetEditorVarSink(&sink);
        show();
        SetEditorVarSink(previousSink);
        return sink.lines;
    }

    // Saves one of the kind with distinct values, reads that into a fresh one
    // and saves it again (into "first.txt" and "second.txt"); checks the texts
    // agree and the bar shows the description. The number of described fields.
    template <typename T, typename Create, typename Save>
    size_t CheckKind(const std::string& name, Create create, Save save)
    {
        T* original = create();
        EXPECT_NE(original, nullptr);
        if (original == nullptr)
            return 0;
        FieldList fields;
        original->DescribeFields(fields);
        FillSavedFields(fields);
        const std::string text = SavedText("first.txt", [&](Writer& writer) { save(original, writer); });

        T* copy = create();
        Reader reader;
        EXPECT_TRUE(reader.Open(folder.File("first.txt")));
        std::string first;
        std::string second;
        EXPECT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
        copy->Deserialize(reader);
        EXPECT_EQ(SavedText("second.txt", [&](Writer& writer) { save(copy, writer); }), text);
        FieldList copyFields;
        copy->DescribeFields(copyFields);
        EXPECT_EQ(SavedValues(copyFields), SavedValues(fields));

        if (!HasHandWrittenBar(name)) {
            EXPECT_EQ(ShownBar([copy] { copy->ShowInEditor(); }), ExpectedBar(copyFields));
        }
        delete copy;
        delete original;
        return fields.Fields().size();
    }

    TestTempDir folder;
    EditorVarSink* previousSink = nullptr;
};

TEST_F(FieldListTest, EveryScriptSavesReadsBackAndShowsItsDescribedFields)
{
    size_t describedFields = 0;
    for (const std::string& name : RegisteredScriptNames()) {
        SCOPED_TRACE(name);
        const auto create = [&name] { return CreateScript(name); };
        const auto save = [](Script* script, Writer& writer) {
            writer.BeginComponent(script->GetName());
            script->Serialize(writer);
            writer.EndBlock();
        };
        describedFields += CheckKind<Script>(name, create, save);
    }
    // The table above is not empty by accident.
    EXPECT_GT(describedFields, 40u);
}

TEST_F(FieldListTest, EveryComponentSavesUnderItsTypeNameReadsBackAndShowsItsDescribedFields)
{
    const ComponentFactory factory;
    for (const std::string& name : factory.Names()) {
        SCOPED_TRACE(name);
        const auto create = [&factory, &name] { return factory.Create(name); };
        const auto save = [](Component* component, Writer& writer) { component->Serialize(writer); };
        const size_t described = CheckKind<Component>(name, create, save);
        EXPECT_TRUE(HasHandWrittenBar(name) || described > 0);
        const std::string text = ReadTestFile(folder.File("first.txt"));
        EXPECT_EQ(text.rfind("{\n\tComponent: \"" + name + "\" {\n", 0), 0u) << text;
        Component* component = factory.Create(name);
        EXPECT_STREQ(ComponentTypeName(component->GetType()), name.c_str());
        delete component;
    }
}

}  // namespace
