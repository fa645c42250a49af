#pragma once

#include "engine/ui/graphics/image.h"
#include "framework/ui/binding/binding_base.h"

/// An integer level as a row of pictures: the first ones, as many as the level, in the on colour, the rest in the off
/// colour. A value that is not an integer changes nothing.
class ThreatLevel final : public Kestrune::BindingBase {
public:
    void UpdateValue(const BoundValue& value) override;

private:
    REFLECTED(ThreatLevel);

    std::vector<Ref<Image>> m_images;  ///< In the order they show.
    Color m_onColor = Color::White;
    Color m_offColor{0.5f, 0.5f, 0.5f, 1};
};
