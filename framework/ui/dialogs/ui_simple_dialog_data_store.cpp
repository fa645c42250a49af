/*
 * Turns a dialog record into the properties that a message dialog is bound to. `UpdateData` picks
 * the illustration and with it the mode, then resolves the texts and captions, and last the
 * speaker. The title and the content go through two tag replacements, the store's own and then the
 * record's. The store's tags and the automatic speaker read `m_context` during the update, so it
 * has to be set beforehand; setting it later refreshes nothing.
 */
#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"

#include "engine/reflection/reflect.h"

namespace {

// A missing button gives no value rather than an empty text: a record with two buttons yields
// captions for 0 and 1 and nullopt for 2.
std::optional<std::string> CaptionOf(const SimpleDialogObject& record, int button) {
    return HasIndex(record.buttons, button) ? std::optional(record.buttons[button].Text()) : std::nullopt;
}

}  // namespace

REFLECT(DialogContext, Asset) {}

REFLECT(UISimpleDialogDataStore, Kestrune::DataStoreObject) {
    FIELD(m_mode);
    FIELD(m_title);
    FIELD(m_content);
    FIELD(m_button0);
    FIELD(m_button1);
    FIELD(m_button2);
    FIELD(m_character);
    FIELD(m_dialogType);
    FIELD(m_context);
    PROPERTY(Mode);
    PROPERTY(Title);
    PROPERTY(Content);
    PROPERTY(Button0);
    PROPERTY(Button1);
    PROPERTY(Button2);
    PROPERTY(DialogImage);
    PROPERTY(DialogRawImage);
    PROPERTY(CurrencyData);
    PROPERTY(ThumbnailItem);
    PROPERTY(Character);
    PROPERTY(CharacterId);
    PROPERTY(DialogType);
}

// The id is derived from the character, so both properties are announced, and only after the field
// holds the new value.
void UISimpleDialogDataStore::SetCharacter(Characters character) {
    m_character = character;
    NotifyPropertyChanged("Character");
    NotifyPropertyChanged("CharacterId");
}

std::string UISimpleDialogDataStore::CharacterId() const {
    switch (m_character) {
        case Characters::HarbourMaster: return "harbour_master";
        case Characters::TavernKeeper: return "tavern_keeper";
        case Characters::FirstMate: return "firstmate";
        case Characters::Quartermaster: return "quartermaster";
        case Characters::Captain: return "captain";
        default: return "";
    }
}

void UISimpleDialogDataStore::UpdateData(const BoundValue& source) {
    const auto* record = source.If<SimpleDialogObject>();
    if (!record) return;
    // The illustration is stored before the mode changes, so whoever reacts to the mode finds its
    // picture in place.
    SetMode(TakeIllustration(*record));
    SetTitle(TextOf(record->title, *record));
    SetContent(TextOf(record->content, *record));
    SetButton0(CaptionOf(*record, 0));
    SetButton1(CaptionOf(*record, 1));
    SetButton2(CaptionOf(*record, 2));
    // `Auto` is resolved once, here, so the speaker does not follow the player to another place
    // until the next update.
    SetCharacter(record->character == Characters::Auto ? CharacterAtHand() : record->character);
}

// The order of the tests is the order of precedence: a record with an item and 50 gems gives
// `thumbnail`, and its reward is not read.
UISimpleDialogDataStore::DialogMode UISimpleDialogDataStore::TakeIllustration(const SimpleDialogObject& record) {
    if (record.image) {
        SetDialogImage(record.image);
        return DialogMode::image;
    }
    if (record.raw_image) {
        SetDialogRawImage(record.raw_image);
        return DialogMode::raw_image;
    }
    if (record.item) {
        SetThumbnailItem(record.item);
        return DialogMode::thumbnail;
    }
    if (record.primaryReward > 0 || record.seconaryReward > 0) {
        TakeReward(record.primaryReward, record.seconaryReward);
        return DialogMode::currency_reward;
    }
    return DialogMode::simple;
}

// With 50 and 0 the primary currency shows 50 and the secondary is hidden.
void UISimpleDialogDataStore::TakeReward(int primary, int secondary) {
    SetCurrencyData(std::make_shared<CurrenciesViewModel>());
    m_currencyData->SetShowPrimaryCurrency(primary > 0);
    m_currencyData->SetPrimaryCurrency(primary);
    m_currencyData->SetShowSecondaryCurrency(secondary > 0);
    m_currencyData->SetSecondaryCurrency(secondary);
}

std::string UISimpleDialogDataStore::TextOf(const LocalisationId& id, const SimpleDialogObject& record) const {
    using Kestrune::Localization;
    // With a context set, the store's own tags are already filled in when the record's handler
    // runs, so that handler cannot redefine "_tier_".
    std::string text = Localization::ReplaceTags(
        id.Text(), std::bind_front(&UISimpleDialogDataStore::LocalisationTagReplacement, this));
    return record.TagReplacement ? Localization::ReplaceTags(std::move(text), record.TagReplacement) : text;
}

std::string UISimpleDialogDataStore::LocalisationTagReplacement(const std::string& tag) const {
    if (!m_context) return tag;
    if (tag == "_tier_") return ToText(m_context->Tier());
    if (tag == "_free_sails_") return ToText(m_context->AdvertRepairQuantity());
    if (tag == "{0}" || tag == "_adreward_") {
        return Format("<b><color=#F6B13AFF>{0}</color></b>", m_context->AdvertReward());
    }
    return tag;
}

Characters UISimpleDialogDataStore::CharacterAtHand() const {
    using enum DialogContext::Place;
    switch (m_context ? m_context->PlayerPlace() : Elsewhere) {
        // Drawn anew at each update, so the same record may come up with another speaker.
        case Battle: return Random().Range(0, 2) == 0 ? Characters::FirstMate : Characters::Quartermaster;
        case Harbour: return Characters::HarbourMaster;
        case Tavern: return Characters::TavernKeeper;
        default: return Characters::Quartermaster;
    }
}
