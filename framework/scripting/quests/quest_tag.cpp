/*
 * Registers tags and tag lists for reflection, and draws a translucent red box with a wire outline
 * for a list that holds the selected tag and has a box collider.
 */
#include "framework/scripting/quests/quest_tag.h"

#include "engine/physics/collider.h"
#include "engine/reflection/reflect.h"

REFLECT(QuestTag, Asset) { FIELD(Description); }
REFLECT(QuestTagList, Component) { FIELD(m_tagList); }

void QuestTagList::DrawGizmos(Gizmos& gizmos) {
    const BoxCollider* box = GetComponentInChildren<BoxCollider>();
    if (!box || !*QuestTag::Selected || !Contains(m_tagList, *QuestTag::Selected)) return;
    gizmos.Tint = {1, 0.2f, 0.2f, 0.5f};
    gizmos.Matrix = GetTransform().LocalToWorld();
    gizmos.Box(box->Center(), box->Size());
    gizmos.WireBox(box->Center(), box->Size());
}
