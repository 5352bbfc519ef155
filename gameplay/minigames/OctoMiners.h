// "OctoMiners": the golden fish minigame. For two game seconds every player
// is dizzy and pushed away from the centre; then the stage is cleared of
// pieces worth points, the golden fish of "miner" swim in, and a screen wave
// rings out from the centre. The fish pay through their own GivePoints; the
// objective pays nothing itself.
#pragma once

#include "gameplay/match/Objective.h"

class OctoMiners : public Objective {
public:
    static constexpr const char* Key = "OctoMiners";
    static constexpr const char* MinerLevel = "miner";
    static constexpr float OpeningSeconds = 2.0f;
    // How long the miner pieces with a DeathTimer stay.
    static constexpr float MinerSeconds = 8.0f;

    OctoMiners();

    void Start() override;
    void Update(float dt) override;
    void End() override;
    const char* GetKey() const override { return Key; }

    float startTime = 0.0f;
    bool opened = false;

private:
    void PushAndStunPlayers() const;
    void Open();
};

Objective* CreateOctoMiners();
