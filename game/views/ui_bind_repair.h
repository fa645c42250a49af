#pragma once

#include "framework/ui/binding/binding_base.h"

class RepairPill;

/// The sails gauge: a pill for each sail of the capacity, full for each sail aboard, the sail under repair filled to
/// its progress, the rest empty. It binds the sail count first and the repair progress second.
class UIBindRepair final : public Kestrune::BindingBase {
public:
    UIBindRepair() : BindingBase({"NumSails", "NormalisedRepairTime"}) {}

    void UpdateValue(std::string_view path, int index, const BoundValue& value) override;

private:
    REFLECTED(UIBindRepair);

    std::vector<Ref<RepairPill>> m_pills;  ///< In gauge order.
    int m_fillIndex = 0;                   ///< The sail under repair: the count of sails aboard last heard.
};
