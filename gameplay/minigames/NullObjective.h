// "NULL": an empty pause between sections. It never starts, so it shows no
// banner and no countdown and starts no slow motion; its section's time
// simply passes. Saves its Runtime.
#pragma once

#include "gameplay/match/Objective.h"

class NullObjective : public Objective {
public:
    static constexpr const char* Key = "NULL";

    NullObjective();

    void Start() override {}
    void Update(float dt) override { (void)dt; }
    void End() override {}
    const char* GetKey() const override { return Key; }
    void DescribeFields(FieldList& fields) override;
};

Objective* CreateNullObjective();
