#pragma once

#include "engine/core.h"
#include "engine/render/sprite.h"
#include "framework/ui/dialogs/characters.h"
#include "framework/ui/localisation/localisation_id.h"
#include "framework/ui/localisation/localization.h"

enum class SimpleDialogType { Center, Left, Right };
REFLECT_ENUM(SimpleDialogType, Center, Left, Right);

/// What one message dialog says and shows. Code makes one with `CreateAsset`.
class SimpleDialogObject final : public Asset {
public:
    SimpleDialogType DialogType = SimpleDialogType::Center;
    LocalisationId title;
    LocalisationId content;
    /// The first three click as "button0", "button1" and "button2".
    std::vector<LocalisationId> buttons;
    Characters character = Characters::Quartermaster;

    // For `BaseDialogs::state_SimpleDialog`.
    bool background = false;
    bool allowBack = false;

    // Only the first of these that is set shows; the two rewards go together.
    Ref<Sprite> image;
    Ref<Texture> raw_image;
    Ref<Asset> item;         ///< One of the game's items, shown as its thumbnail.
    int primaryReward = 0;   ///< Gems.
    int seconaryReward = 0;  ///< Gold.

    /// A second pass over the tags of the title and the content, after the data store's own.
    Kestrune::TageReplacementHandler TagReplacement;

    /// Leaves the other fields as they are.
    void SetData(SimpleDialogType dialogType, Characters speaker, const std::string& sheet, const std::string& titleId,
                 const std::string& contentId, const std::vector<std::string>& buttonIds);

private:
    REFLECTED(SimpleDialogObject);
};
