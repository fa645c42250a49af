#pragma once

#include "engine/core.h"
#include "game/items/base_item.h"

class Faction;
class FactionItem;
class ThumbnailImage;
namespace Engine {
class RawImage;
class Text;
}  // namespace Engine

/// A designer's tool that ranks the items of one group by how desirable they are: a quicksort whose every comparison
/// the designer answers by clicking the pivot, the candidate or a draw. At the end each item's desirability is its
/// place in the order, 0 for the least desirable.
class Desirability final : public Component {
public:
    /// About the candidate: `GreatherThan` means it is more desirable than the pivot.
    enum class ChoiceType { LessThan, GreatherThan, Equal };

    /// One of the two display slots: the item's name and its rendered thumbnail.
    class Candidate final : public Tracked, public IThumbnailModelProvider {
    public:
        Candidate(Text* text, RawImage* image);

        BaseItem* item() const { return m_item; }
        /// Shows the item's asset name and asks for its picture.
        void setItem(BaseItem* item);

        Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;
        CameraPos* DefaultThumbnailCamera() const override;

        /// Set when an item is shown; nothing here clears it, so every comparison waits for a click.
        bool awaitingThumbnail = false;

    private:
        Ref<Text> m_uiText;
        Ref<BaseItem> m_item;
        Ref<ThumbnailImage> m_thumbnailImage;
    };

    void StartComparison();
    void PivotClicked() { Answer(ChoiceType::LessThan); }
    void CandidateClicked() { Answer(ChoiceType::GreatherThan); }
    void DrawClickd() { Answer(ChoiceType::Equal); }

    BaseItem* Pivot() const { return m_pivot; }
    void SetPivot(BaseItem* item);
    BaseItem* CompareWith() const { return m_compareWth; }
    void SetCompareWith(BaseItem* item);
    int Count() const { return m_count; }
    void SetCount(int count);

    /// In their current order.
    const std::vector<Ref<BaseItem>>& Items() const { return m_items; }
    bool AwaitingResponse() const { return m_awaitingResponce; }
    /// Negative when `a` comes first. Faction items come last, ordered by their faction's tier; items bundled with a
    /// faction item come after the others; the rest go by tier when both have one, else by their scores.
    int SortDesirability(BaseItem& a, BaseItem& b);
    /// Set when the rule decided a comparison by itself rather than falling back on the scores.
    bool AutoSort() const { return m_autoSort; }

private:
    REFLECTED(Desirability);
    void Start() override;
    void Answer(ChoiceType choice);
    Routine Sort();
    Routine QuickSort(int lo, int hi);
    Routine Partition(int left, int right);
    void Swap(int i, int j);
    void ScoreByPlace();
    /// The order of the first faction naming each item, or none.
    std::optional<int> CompareFactions(BaseItem& a, BaseItem& b);

    bool m_testMode = false;
    Ref<RawImage> m_pivotImage;
    Ref<Text> m_pivotText;
    Ref<RawImage> m_candidateImage;
    Ref<Text> m_candidateText;
    Ref<Text> m_countText;
    Ref<GameObject> m_startBUtton;
    Ref<Kestrune::ItemGroup> m_group;
    std::vector<Ref<BaseItem>> m_items;
    Ref<Kestrune::ItemGroup> m_factionsGroup;
    bool m_awaitingResponce = true;
    ChoiceType m_result = ChoiceType::Equal;
    std::vector<Ref<Faction>> m_factions;
    std::vector<Ref<FactionItem>> m_factionItems;
    std::shared_ptr<Candidate> m_pivotCandidate;
    std::shared_ptr<Candidate> m_otherCandidate;
    Ref<BaseItem> m_pivot;
    Ref<BaseItem> m_compareWth;
    int m_pivotLoc = 0;
    int m_count = 0;
    bool m_autoSort = false;
};
REFLECT_ENUM(Desirability::ChoiceType, LessThan, GreatherThan, Equal);
