#pragma once

#include "engine/base/enum.h"

/// How an objective, and so a battle, ended. `Success` also stands for a battle that has no result yet.
enum class ObjectiveResult { Success, Failed_Sunk, Failed_OutOfAmmo, Failed_OutOfTime, Failed_General };
REFLECT_ENUM(ObjectiveResult, Success, Failed_Sunk, Failed_OutOfAmmo, Failed_OutOfTime, Failed_General);
