#pragma once

#include <span>
#include <vector>

#include "framework/scripting/quests/quest_tag.h"
#include "game/battle/scene_root.h"

/// The `T` components of the level's tagged lists that carry any of the tags, each once, in the order the root finds
/// the lists; a list whose object has no `T` gives nothing.
template <class T>
std::vector<T*> FindWithTag(const SceneRoot& root, std::span<const Ref<QuestTag>> tags) {
    std::vector<T*> found;
    for (const Ref<QuestTagList>& list : root.FindTagLists(tags)) {
        if (T* component = list ? list->template GetComponent<T>() : nullptr) found.push_back(component);
    }
    return found;
}

template <class T>
std::vector<T*> FindWithTag(const SceneRoot& root, const QuestTag* tag) {
    std::vector<T*> found;
    for (const Ref<QuestTagList>& list : root.FindTagLists(tag)) {
        if (T* component = list ? list->template GetComponent<T>() : nullptr) found.push_back(component);
    }
    return found;
}

/// Of those, the ones that also have the role `I`, in the same order.
template <class T, class I>
std::vector<I*> FindWithTag(const SceneRoot& root, std::span<const Ref<QuestTag>> tags) {
    std::vector<I*> found;
    for (T* component : FindWithTag<T>(root, tags)) {
        if (I* role = Cast<I>(component)) found.push_back(role);
    }
    return found;
}
