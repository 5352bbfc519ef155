// How many players a match has (one gamepad each), and the test for a
// player index.
#pragma once

constexpr int MaxPlayers = 4;

constexpr bool IsPlayerIndex(int index)
{
    return index >= 0 && index < MaxPlayers;
}
