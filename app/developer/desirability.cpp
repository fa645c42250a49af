/*
 * Start gathers the group's items and puts them in a first order by rule; StartComparison then
 * starts Sort, whose nested routines run across many frames. Partition shows a pivot and a
 * candidate and yields until a click reaches Answer, which stores the choice and ends the wait.
 * The routines share `m_items`, `m_pivotLoc` and the pending answer, so only one sort may run at a
 * time; the start button is hidden meanwhile.
 */
#include "app/developer/desirability.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "game/items/faction.h"
#include "game/items/item_manager.h"
#include "game/items/thumbnail_image.h"

REFLECT(Desirability, Component) {
    FIELD(m_testMode);
    FIELD(m_pivotImage);
    FIELD(m_pivotText);
    FIELD(m_candidateImage);
    FIELD(m_candidateText);
    FIELD(m_countText);
    FIELD(m_startBUtton);
    FIELD(m_group);
    FIELD(m_factionsGroup);
    FIELD(m_factions);
    METHOD(StartComparison);
    METHOD(PivotClicked);
    METHOD(CandidateClicked);
    METHOD(DrawClickd);
}

namespace {

template <class T>
int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Matches by address, so only the very same item object counts; empty references are skipped.
bool Bundles(const FactionItem& faction, const BaseItem& item) {
    return std::ranges::any_of(faction.BundledItems(), [&](const std::shared_ptr<Kestrune::ItemReference>& each) {
        return each && each->GetItem() == &item;
    });
}

}  // namespace

Desirability::Candidate::Candidate(Text* text, RawImage* image)
    : m_uiText(text), m_thumbnailImage(image ? image->GetComponent<ThumbnailImage>() : nullptr) {}

void Desirability::Candidate::setItem(BaseItem* item) {
    m_item = item;
    if (m_uiText) m_uiText->SetText(item ? item->Name() : std::string());
    // Hands itself over as the model provider, so `m_item` has to be set before this call.
    if (m_thumbnailImage) m_thumbnailImage->CreateThumbnail(this, 0);
}

Routine Desirability::Candidate::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    // The local reference keeps the routine on the item it began with, even if setItem changes the
    // slot during the wait.
    if (Ref<BaseItem> item = m_item) co_await item->PrepareForThumbnailASync(std::move(cache));
}

CameraPos* Desirability::Candidate::DefaultThumbnailCamera() const {
    const auto* group = m_item ? Cast<BaseGroup>(m_item->GetItemGroup()) : nullptr;
    return group ? group->DefaultThumbnailCamera.Get() : nullptr;
}

void Desirability::Start() {
    m_items.clear();
    for (const Ref<Kestrune::Item>& each : ItemManager::Instance().Items()) {
        if (each && m_group && each->GetItemGroup() == m_group.Get())
            m_items.emplace_back(&Require(Cast<BaseItem>(each.Get())));
    }
    m_factionItems.clear();
    if (m_factionsGroup) {
        for (const Ref<Kestrune::Item>& each : ItemManager::Instance().GetItems(*m_factionsGroup)) {
            if (each) m_factionItems.emplace_back(&Require(Cast<FactionItem>(each.Get())));
        }
    }
    // Only the ranked list loses its variants; `m_factionItems` keeps them, so what they bundle
    // still counts in the rule.
    std::erase_if(m_items, [](const Ref<BaseItem>& each) { return each->IsVariant(); });
    // The rule is not a consistent order, which the standard sorts must be given: a plain insertion sort only ever
    // compares neighbours inside the list, whatever the rule answers.
    for (int i = 1; i < static_cast<int>(m_items.size()); ++i) {
        // An item moves only past a neighbour it strictly precedes, so ties keep their order.
        for (int j = i; j > 0 && SortDesirability(*m_items.at(j), *m_items.at(j - 1)) < 0; --j) {
            std::swap(m_items.at(j), m_items.at(j - 1));
        }
    }
    m_pivotCandidate = std::make_shared<Candidate>(m_pivotText, m_pivotImage);
    m_otherCandidate = std::make_shared<Candidate>(m_candidateText, m_candidateImage);
}

// An item that a faction names ranks above one that none names. No value means that neither is
// named, and the caller falls back on scores.
std::optional<int> Desirability::CompareFactions(BaseItem& a, BaseItem& b) {
    const auto factionOf = [&](const BaseItem& item) -> Faction* {
        const auto found = std::ranges::find_if(
            m_factions, [&](const Ref<Faction>& each) { return each && each->Item.Get() == &item; });
        return found == m_factions.end() ? nullptr : found->Get();
    };
    const Faction* first = factionOf(a);
    const Faction* second = factionOf(b);
    if (first && second) return Compare(first->Tier, second->Tier);
    if (first) return 1;
    if (second) return -1;
    return std::nullopt;
}

int Desirability::SortDesirability(BaseItem& a, BaseItem& b) {
    // Marks that a rule settled the matter; the fallbacks on the two items' own scores return
    // without it.
    const auto decided = [this](int result) {
        m_autoSort = true;
        return result;
    };
    auto* factionA = Cast<FactionItem>(&a);
    auto* factionB = Cast<FactionItem>(&b);
    if (factionA && factionB) {
        if (const std::optional<int> result = CompareFactions(a, b)) return decided(*result);
        return Compare(a.Desirability(), b.Desirability());
    }
    if (factionA) return decided(1);
    if (factionB) return decided(-1);
    const auto bundling = [&](const BaseItem& item) -> FactionItem* {
        const auto found = std::ranges::find_if(
            m_factionItems, [&](const Ref<FactionItem>& each) { return each && Bundles(*each, item); });
        return found == m_factionItems.end() ? nullptr : found->Get();
    };
    FactionItem* bundleA = bundling(a);
    FactionItem* bundleB = bundling(b);
    if (bundleA && bundleB) {
        m_autoSort = true;
        if (const std::optional<int> result = CompareFactions(*bundleA, *bundleB)) return *result;
        return Compare(bundleA->Desirability(), bundleB->Desirability());
    }
    if (bundleA) return decided(1);
    if (bundleB) return decided(-1);
    // Equal tiers settle it as well: two items of one tier compare as 0 even with scores of 5 and
    // 9. Scores count only when at least one tier is Any.
    if (a.Tier() != ItemTier::Any && b.Tier() != ItemTier::Any) return decided(Compare(a.Tier(), b.Tier()));
    return Compare(a.Desirability(), b.Desirability());
}

void Desirability::StartComparison() {
    const int n = static_cast<int>(m_items.size());
    if (m_testMode) {
        // Test mode records the rule's order in the scores before shuffling, so there is a known
        // order for the answers to rebuild.
        ScoreByPlace();
        for (int i = 0; i < n; ++i) std::swap(m_items[i], m_items[Random().Range(i, n)]);
    }
    SetCount(0);
    if (m_startBUtton) m_startBUtton->SetActive(false);
    StartRoutine(Sort());
}

Routine Desirability::Sort() {
    // An empty list gives the range 0 to -1, which QuickSort takes as nothing to do.
    co_await QuickSort(0, static_cast<int>(m_items.size()) - 1);
    if (m_startBUtton) m_startBUtton->SetActive(true);
    // Scores every item, since Swap writes none in test mode and items that never moved still have
    // old ones.
    ScoreByPlace();
    co_await NextFrame();
}

Routine Desirability::QuickSort(int lo, int hi) {
    if (lo < hi) {
        co_await Partition(lo, hi);
        // Copied because the nested sorts overwrite `m_pivotLoc` before the second one needs it.
        const int p = m_pivotLoc;
        co_await QuickSort(lo, p - 1);
        co_await QuickSort(p + 1, hi);
    }
    co_await NextFrame();
}

// Items before `left` are judged no better than the pivot, those from `p` up to the pivot better.
// Take A B C D with pivot D, where A and B are better: A trades with C, C stays, B stays as `p`
// drops to 1, and the last swap gives C D A B with the pivot at 1. That took three questions, one
// per item besides the pivot.
Routine Desirability::Partition(int left, int right) {
    int p = right;
    SetPivot(m_items.at(right));
    while (left < p) {
        m_awaitingResponce = true;
        SetCompareWith(m_items.at(left));
        while (m_awaitingResponce) co_await NextFrame();
        // A draw counts as not better, so the item stays on the pivot's lower side.
        if (m_result == ChoiceType::GreatherThan) {
            --p;
            // `left` stays put, because the item just swapped in has not been judged yet.
            Swap(left, p);
        } else {
            ++left;
        }
    }
    Swap(right, p);
    m_pivotLoc = p;
    co_await NextFrame();
}

void Desirability::Swap(int i, int j) {
    std::swap(m_items.at(i), m_items.at(j));
    // In test mode the scores hold the order recorded before the shuffle, so swaps must not touch
    // them.
    if (m_testMode) return;
    m_items[i]->SetDesirability(i);
    m_items[j]->SetDesirability(j);
}

void Desirability::ScoreByPlace() {
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) m_items[i]->SetDesirability(i);
}

void Desirability::Answer(ChoiceType choice) {
    m_result = choice;
    // Lets Partition's waiting loop end when it next resumes.
    m_awaitingResponce = false;
    SetCount(m_count + 1);
}

void Desirability::SetPivot(BaseItem* item) {
    m_pivot = item;
    if (m_pivotCandidate) {
        m_pivotCandidate->setItem(item);
        m_pivotCandidate->awaitingThumbnail = true;
    }
}

void Desirability::SetCompareWith(BaseItem* item) {
    m_compareWth = item;
    if (m_otherCandidate) {
        m_otherCandidate->setItem(item);
        m_otherCandidate->awaitingThumbnail = true;
    }
}

void Desirability::SetCount(int count) {
    m_count = count;
    if (m_countText) m_countText->SetText(std::to_string(count));
}
