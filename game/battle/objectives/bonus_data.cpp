#include "game/battle/objectives/bonus_data.h"

#include "engine/reflection/reflect.h"

REFLECT(BonusData) {
    FIELD_AS(PiligedPrimary, "PiligedPrimary");
    FIELD_AS(PiligedSecondary, "PiligedSecondary");
    FIELD_AS(Shots, "Shots");
    FIELD_AS(Throws, "Throws");
    FIELD_AS(Damage, "Damage");
    FIELD_AS(Destruction, "Destruction");
    FIELD_AS(Time, "Time");
    FIELD_AS(AwardPrimary, "AwardPrimary");
    FIELD_AS(AwardSecondary, "AwardSecondary");
    FIELD_AS(DoubleRewards, "DoubleRewards");
}

BonusData operator+(const BonusData& a, const BonusData& b) {
    BonusData sum;
    sum.PiligedPrimary = a.PiligedPrimary + b.PiligedPrimary;
    sum.PiligedSecondary = a.PiligedSecondary + b.PiligedSecondary;
    sum.Shots = a.Shots + b.Shots;
    sum.Throws = a.Throws + b.Throws;
    sum.Damage = a.Damage + b.Damage;
    sum.Destruction = a.Destruction + b.Destruction;
    sum.Time = a.Time + b.Time;
    sum.AwardPrimary = a.AwardPrimary + b.AwardPrimary;
    sum.AwardSecondary = a.AwardSecondary + b.AwardSecondary;
    return sum;
}
