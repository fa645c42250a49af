#pragma once

#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"

/// What the message dialogs read of the game: where the player is on the journey, the player's tier, and what a
/// rewarded advert pays and repairs.
class GameDialogContext final : public DialogContext {
public:
    /// Anywhere but the battle, the harbour and the tavern, and without a journey, is elsewhere.
    Place PlayerPlace() const override;
    int Tier() const override;
    int AdvertReward() const override;
    int AdvertRepairQuantity() const override;

private:
    REFLECTED(GameDialogContext);
};
