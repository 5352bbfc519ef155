// Three small scripts: "patricidal" removes the object that was read from a
// file with it (the copies of the force-generator holder that levels carry),
// "Clacky" and "InsertName" only exist as names for level files and the editor.
#pragma once

#include "objects/Script.h"

class Patricidal : public Script {
public:
    static constexpr const char* Key = "patricidal";

    // A copy read from a file is on its way out: it is not saved again.
    void Initialize() override;
    void Update(float dt) override;
    void Deserialize(Reader& reader) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool initialised = false;
    bool kill = false;  // only a copy read from a file acts
};

class Clacky : public Script {
public:
    static constexpr const char* Key = "Clacky";

    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetName() const override { return Key; }
};

// Its key is taken by ScreenShake, which registers later and wins.
class InsertClassNameHere : public Script {
public:
    static constexpr const char* Key = "InsertName";

    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool initialised = false;
};

Script* CreatePatricidal();
Script* CreateClacky();
Script* CreateInsertClassNameHere();
