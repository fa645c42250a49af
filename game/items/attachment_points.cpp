/*
 * Hangs the models of equipped items on a ship, one record to an item group. A reference is
 * matched by its item's group to a record through the map; the record then builds the model,
 * parents it to its point and keeps the reference. Removal takes the same path and compares the
 * kept reference. The map holds positions in m_attachmentData, so BuildAttachmentMap must run
 * again once records are added or reordered.
 */
#include "game/items/attachment_points.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"

using Kestrune::ItemReference;

REFLECT(AttachmentData) {
    FIELD(m_itemGroup);
    FIELD(m_attachmentPoint);
}

void AttachmentData::Attach(const std::shared_ptr<ItemReference>& itemRef) {
    Kestrune::Item* item = itemRef ? itemRef->GetItem() : nullptr;
    if (!item || item->GetItemGroup() != m_itemGroup || !m_attachmentPoint) return;
    // A new reference to the same item keeps the model, which the next call then re-stages.
    if (AttachedItemRef && AttachedItemRef->GetItem() != item) Remove(nullptr);
    item->GetItemObject(AttachedModel,
                        item->StageCount() > 0 ? item->ClampStage(itemRef->EquippedStage()) : itemRef->EquippedStage());
    AttachedItemRef = itemRef;
    if (!AttachedModel) return;
    Transform& model = AttachedModel->GetTransform();
    model.SetParent(m_attachmentPoint.Get());
    model.SetLocalPosition({});
    model.SetLocalRotation({});
}

void AttachmentData::Remove(const ItemReference* itemRef) {
    // After B has replaced A at this point, a late Remove(A) finds B held and leaves its model
    // alone.
    if (itemRef && itemRef != AttachedItemRef.get()) return;
    ExtensionMethods::SafeDestroy(AttachedModel.Get());
    AttachedModel = nullptr;
    AttachedItemRef = nullptr;
}

REFLECT(AttachmentPoints, Component) { FIELD(m_attachmentData); }

void AttachmentPoints::BuildAttachmentMap() {
    m_attachmentMap.clear();
    for (int i = 0; i < CountOf(m_attachmentData); ++i) {
        // The first record of a group wins: with the same group at 0 and 2, the map keeps 0.
        if (!FindIf(m_attachmentMap, [&](const auto& entry) { return entry.first == m_attachmentData[i].Group(); })) {
            m_attachmentMap.emplace_back(m_attachmentData[i].Group(), i);
        }
    }
}

AttachmentData* AttachmentPoints::Find(const ItemReference& itemRef) {
    if (m_attachmentMap.empty()) BuildAttachmentMap();
    const Kestrune::Item* item = itemRef.GetItem();
    // Without the group test, an item with no group would match a record whose group is unset.
    if (!item || !item->GetItemGroup()) return nullptr;
    const auto* entry = FindIf(m_attachmentMap, [&](const auto& pair) { return pair.first == item->GetItemGroup(); });
    return entry ? &m_attachmentData[entry->second] : nullptr;
}

AttachmentData* AttachmentPoints::Attach(const std::shared_ptr<ItemReference>& itemRef) {
    AttachmentData* data = itemRef ? Find(*itemRef) : nullptr;
    if (data) data->Attach(itemRef);
    return data;
}

void AttachmentPoints::Remove(const ItemReference& itemRef) {
    if (AttachmentData* data = Find(itemRef)) data->Remove(&itemRef);
}

void AttachmentPoints::RemoveAttachments() {
    if (m_attachmentMap.empty()) return;
    for (AttachmentData& data : m_attachmentData) data.Remove(nullptr);
}

void AttachmentPoints::Check(ContentCheck& check) const {
    for (std::size_t i = 0; i < m_attachmentData.size(); ++i) {
        if (!m_attachmentData[i].Group()) check.Problem("an attachment point needs its m_itemGroup");
        // Looking back at earlier records reports a pair once; two records without a group count
        // as a pair too.
        for (std::size_t k = 0; k < i; ++k) {
            if (m_attachmentData[k].Group() == m_attachmentData[i].Group()) {
                check.Problem("two attachment points name the same group");
            }
        }
    }
}
