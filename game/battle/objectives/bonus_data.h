#pragma once

#include "engine/core.h"

/// What an objective's bonuses are worth; each bonus point is one gold.
struct BonusData {
    int PiligedPrimary = 0;    ///< Gems plundered.
    int PiligedSecondary = 0;  ///< Gold plundered.
    int Shots = 0;             ///< Hit bonus.
    int Throws = 0;            ///< Throw bonus.
    int Damage = 0;            ///< Damage bonus.
    int Destruction = 0;       ///< Destruction bonus.
    int Time = 0;              ///< Time bonus.
    int AwardPrimary = 0;      ///< Gems the level awards.
    int AwardSecondary = 0;    ///< Gold the level awards.
    bool DoubleRewards = false;

    int TotalPrimary() const { return PiligedPrimary + AwardPrimary; }
    int TotalSecondary() const {
        return PiligedSecondary + Shots + Throws + Damage + Destruction + Time + AwardSecondary;
    }
    /// Field by field; the sum's rewards are not doubled.
    friend BonusData operator+(const BonusData& a, const BonusData& b);

    REFLECTED_RECORD(BonusData);
};
