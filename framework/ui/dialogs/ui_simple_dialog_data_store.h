#pragma once

#include "framework/ui/currencies_view_model.h"
#include "framework/ui/dialogs/simple_dialog_object.h"

/// What message dialogs need to know of the game, which derives an asset from this for the dialog store to hold.
class DialogContext : public Asset {
public:
    enum class Place { Elsewhere, Battle, Harbour, Tavern };

    virtual Place PlayerPlace() const = 0;
    virtual int Tier() const = 0;
    /// What watching an advert pays, and how many sails it repairs.
    virtual int AdvertReward() const = 0;
    virtual int AdvertRepairQuantity() const = 0;

private:
    REFLECTED(DialogContext);
};

/// The view model of every message dialog: a `SimpleDialogObject`, translated and with its tags filled in.
class UISimpleDialogDataStore final : public Kestrune::DataStoreObject, public Kestrune::IDataCreator {
public:
    enum class DialogMode { simple, image, raw_image, thumbnail, currency_reward };

    NOTIFYING(DialogMode, Mode, m_mode);
    NOTIFYING(std::string, Title, m_title);
    NOTIFYING(std::string, Content, m_content);
    NOTIFYING(std::optional<std::string>, Button0, m_button0);
    NOTIFYING(std::optional<std::string>, Button1, m_button1);
    NOTIFYING(std::optional<std::string>, Button2, m_button2);
    NOTIFYING(Ref<Sprite>, DialogImage, m_image);
    NOTIFYING(Ref<Texture>, DialogRawImage, m_rawImage);
    NOTIFYING(std::shared_ptr<CurrenciesViewModel>, CurrencyData, m_currencyData);
    NOTIFYING(Ref<Asset>, ThumbnailItem, m_thumbnailItem);
    NOTIFYING(SimpleDialogType, DialogType, m_dialogType);

    Characters Character() const { return m_character; }
    void SetCharacter(Characters character);
    /// The name of the character's portrait; empty for `Auto`.
    std::string CharacterId() const;

    /// Anything but a `SimpleDialogObject` changes nothing. What the other modes show keeps its value.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}
    /// A tag that it does not know stays as it is.
    std::string LocalisationTagReplacement(const std::string& tag) const;

    DialogContext* Context() const { return m_context; }
    void SetContext(DialogContext* context) { m_context = context; }

private:
    REFLECTED(UISimpleDialogDataStore);
    DialogMode TakeIllustration(const SimpleDialogObject& record);
    void TakeReward(int primary, int secondary);
    std::string TextOf(const LocalisationId& id, const SimpleDialogObject& record) const;
    Characters CharacterAtHand() const;

    Characters m_character = Characters::HarbourMaster;
    Ref<DialogContext> m_context;  ///< Without one no tag is known, and the quartermaster is at hand.
};
REFLECT_ENUM(UISimpleDialogDataStore::DialogMode, simple, image, raw_image, thumbnail, currency_reward);
