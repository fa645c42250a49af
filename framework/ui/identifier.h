#pragma once

#include "framework/ui/localisation/localisation_id.h"

/// Stands for one button or menu entry. Two identifiers are the same only if they are the same asset.
class Identifier final : public Asset {
public:
    LocalisationId localisation;

private:
    REFLECTED(Identifier);
};
