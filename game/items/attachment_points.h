#pragma once

#include "game/items/item.h"

/// One point of a hull where the models of one item group hang.
struct AttachmentData {
    Ref<GameObject> AttachedModel;                             ///< None at first.
    std::shared_ptr<Kestrune::ItemReference> AttachedItemRef;  ///< The reference whose model is attached.

    Kestrune::ItemGroup* Group() const { return m_itemGroup; }
    Transform* Point() const { return m_attachmentPoint; }
    /// Builds or re-stages the item's model at the point; another item of the group is taken off first.
    void Attach(const std::shared_ptr<Kestrune::ItemReference>& itemRef);
    /// Destroys the model, unless a reference is given that is not the one held.
    void Remove(const Kestrune::ItemReference* itemRef);

private:
    REFLECTED_RECORD(AttachmentData);

    Ref<Kestrune::ItemGroup> m_itemGroup;
    Ref<Transform> m_attachmentPoint;
};

/// The points of a ship model where equipped items are shown, one per item group.
class AttachmentPoints final : public Component {
public:
    std::vector<AttachmentData>& Data() { return m_attachmentData; }

    void BuildAttachmentMap();
    /// The record the item hangs at; none for an item whose group has no point here.
    AttachmentData* Attach(const std::shared_ptr<Kestrune::ItemReference>& itemRef);
    void Remove(const Kestrune::ItemReference& itemRef);
    /// Destroys every attached model.
    void RemoveAttachments();

private:
    REFLECTED(AttachmentPoints);
    void Awake() override { BuildAttachmentMap(); }
    void Check(ContentCheck& check) const override;
    AttachmentData* Find(const Kestrune::ItemReference& itemRef);

    std::vector<AttachmentData> m_attachmentData;
    std::vector<std::pair<Ref<Kestrune::ItemGroup>, int>> m_attachmentMap;  ///< Group to its record.
};
