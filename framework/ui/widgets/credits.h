#pragma once

#include "engine/core.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/text/text.h"

/// The lines of the credits.
class CreditsObject final : public Asset {
public:
    /// A step back in this order sets a spacer. An image and a space show nothing themselves.
    enum class CreditEntryType { image, title, category, credit, space };

    struct CreditEntry {
        CreditEntryType entryType = CreditEntryType::image;
        std::string value;

        REFLECTED_RECORD(CreditEntry);
    };

    std::vector<CreditEntry> entries;

private:
    REFLECTED(CreditsObject);
};
REFLECT_ENUM(CreditsObject::CreditEntryType, image, title, category, credit, space);

/// Builds the credits from text templates, and rolls them upwards while the pointer is not held.
class Credits final : public Component {
public:
    /// Builds the entries anew, and starts from the top.
    void Initialise();
    bool Finished() const { return m_finished; }
    void CleanUp();
    /// Puts a text at the end, to be destroyed with the others.
    void AddEntry(Text& entry);

private:
    REFLECTED(Credits);
    void Start() override;
    void Update() override;
    void OnDisable() override { CleanUp(); }
    void OnDestroy() override { CleanUp(); }
    Text* TemplateFor(CreditsObject::CreditEntryType type) const;

    Ref<CreditsObject> m_credits;
    Ref<Text> m_titleText;
    Ref<Text> m_categoryText;
    Ref<Text> m_creditText;
    Ref<Text> m_spacer;
    Ref<RectTransform> m_container;
    Ref<ScrollRect> m_scrollRect;
    float m_pixelsPerSecond = 100;
    std::vector<Ref<Text>> m_entries;
    bool m_finished = false;
};
