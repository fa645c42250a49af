#pragma once

#include "engine/render/sprite.h"
#include "framework/core/assets/prefab_resource.h"
#include "framework/ui/binding/observable_list.h"

/// A plain view model that records what is done to it.
class SampleBarrel final : public Kestrune::DataStore, public Kestrune::IListItem {
public:
    explicit SampleBarrel(std::string title = {}) : m_title(std::move(title)) {}

    NOTIFYING(std::string, Title, m_title);

    std::vector<std::string> calls;
    void PrepareToBind(Kestrune::DataStoreProvider&) override { calls.push_back("bind"); }
    void PrepareToUnBind(Kestrune::DataStoreProvider&) override { calls.push_back("unbind"); }
    void UpdateListItem() override { calls.push_back("item"); }

private:
    REFLECTED(SampleBarrel);
};

/// A store with a property of each kind. `Any` holds whatever a test wants to show.
class SampleHold final : public Kestrune::DataStoreObject {
public:
    using List = Kestrune::ObservableList<SampleBarrel>;

    NOTIFYING(BoundValue, Any, m_any);
    NOTIFYING(float, Current, m_current);
    NOTIFYING(float, Changed, m_changed);
    NOTIFYING(float, MaxValue, m_maxValue, 10);
    NOTIFYING(std::shared_ptr<SampleBarrel>, Port, m_port);
    NOTIFYING(std::shared_ptr<SampleBarrel>, Starboard, m_starboard);
    NOTIFYING(Kestrune::ListOf<SampleBarrel>, Barrels, m_barrels);

    /// Their titles are their indexes.
    void Stock(int count, int focus = 0);

private:
    REFLECTED(SampleHold);
};
