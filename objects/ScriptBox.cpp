// ScriptBox: owns an object's scripts and drives them in insertion order.
#include "objects/ScriptBox.h"

#include <cstdio>
#include <utility>

#include "core/Assert.h"
#include "core/Serializer.h"
#include "objects/EditorVars.h"
#include "objects/Script.h"
#include "objects/ScriptRegistry.h"
#include "objects/SkipBlock.h"

ScriptBox::~ScriptBox()
{
    // Taken out of the box first, so destructors that reach this box see it empty.
    std::vector<Script*> owned = std::move(scripts);
    scripts.clear();
    for (Script* script : owned) {
        if (script != nullptr && script->IsOwnedBy(*this)) {
            delete script;
        }
    }
}

// Every walk goes by position and re-reads the count, so scripts added during
// the walk are reached in it and a growing vector never invalidates it. A
// stopped box runs nothing more.
void ScriptBox::Update(float dt)
{
    for (size_t i = 0; !stopped && i < scripts.size(); ++i) {
        scripts[i]->Update(dt);
    }
}

void ScriptBox::OnMessage(Message& message)
{
    for (size_t i = 0; !stopped && i < scripts.size(); ++i) {
        scripts[i]->OnMessage(message);
    }
}

void ScriptBox::OnTrigger(TriggerPair& pair)
{
    for (size_t i = 0; !stopped && i < scripts.size(); ++i) {
        scripts[i]->OnTrigger(pair);
    }
}

void ScriptBox::OnCollision(VornPhysics::Contact& contact)
{
    for (size_t i = 0; !stopped && i < scripts.size(); ++i) {
        scripts[i]->OnCollision(contact);
    }
}

void ScriptBox::ShowInEditor()
{
    EditorVars::PushGroup("ScriptBox");
    for (size_t i = 0; i < scripts.size(); ++i) {
        scripts[i]->ShowInEditor();
    }
    EditorVars::PopGroup();
}

void ScriptBox::Serialize(Writer& writer)
{
    writer.BeginComponent(ComponentTypeName(GetType()));
    for (size_t i = 0; i < scripts.size(); ++i) {
        Script* script = scripts[i];
        if (!script->IsSavedWith(*this)) {
            continue;
        }
        writer.BeginComponent(script->GetName());
        script->Serialize(writer);
        writer.EndBlock();
    }
    writer.EndBlock();
}

void ScriptBox::Deserialize(Reader& reader)
{
    std::string first;
    std::string second;
    LineKind kind = reader.ReadLine(first, second);
    for (;;) {
        // A header is expected here: a script's, or the box's closing line.
        while (kind == ValueLine) {
            kind = reader.ReadLine(first, second);
        }
        if (kind == ClosingLine || kind == EndOfText) {
            return;
        }

        bool closingRead = false;
        if (Script* script = CreateScript(first)) {
            script->Deserialize(reader);
            AddScript(script);
        } else {
            if (!SkipBlock(reader)) {
                return;
            }
            closingRead = true;
        }

        if (!closingRead) {
            kind = reader.ReadLine(first, second);
            if (kind == EndOfText) {
                return;
            }
            if (kind != ClosingLine) {
                continue;  // the script left its closing line to nobody: next header
            }
        }
        // The script's closing line is behind us: next comes a script or the box's end.
        kind = reader.ReadLine(first, second);
    }
}

void ScriptBox::AddScript(Script* script)
{
    if (script == nullptr) {
        return;
    }
    // Scripts start knowing their object: the box is in one before it takes scripts.
    BRINEWHIRL_ASSERT(owner != nullptr);
    scripts.push_back(script);
    script->owner = owner;
    script->Initialize();
}

Script* ScriptBox::AddScriptByName(const std::string& name)
{
    Script* script = CreateScript(name);
    if (script == nullptr) {
        std::printf("Could not add script %s.\n", name.c_str());
        std::fflush(stdout);
        return nullptr;
    }
    AddScript(script);
    return script;
}

Script* ScriptBox::GetScript(const std::string& name) const
{
    for (Script* script : scripts) {
        if (script != nullptr && name == script->GetName()) {
            return script;
        }
    }
    return nullptr;
}
