#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/ui/binding/binding_base.h"

namespace Kestrune {

/// The range of a bar, which never shows less than its least fill.
class UISliderProperties {
public:
    float MinValue() const { return m_minValue; }
    void SetMinValue(float value) { m_minValue = value; }
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value) { m_maxValue = value; }

    /// Gives the fill for the value, and sets it on the image if there is one. An empty range gives the least.
    float UpdateSlider(float value, Image* image) const;

private:
    REFLECTED_RECORD(UISliderProperties);

    float m_minValue = 0;
    float m_maxValue = 0;
    float m_minFill = 0.25f;
};

/// Fills a bar from a float or an int. Anything else counts as 0.
class UIBindSlider final : public BindingBase {
public:
    void BindUI() override;
    void UpdateValue(const BoundValue& value) override;

private:
    REFLECTED(UIBindSlider);
    void Check(ContentCheck& check) const override;

    Ref<Image> m_image;  ///< That of its own object if none is given.
    UISliderProperties m_sliderProperties;
};

/// Two bars, one over the other, that show a value and what it would become. Its paths are those two floats, and then
/// perhaps "MinValue" and "MaxValue", which count from the next value on.
class UIBindChangeSlider final : public BindingBase {
public:
    void UpdateValue(std::string_view path, int index, const BoundValue& value) override;

private:
    REFLECTED(UIBindChangeSlider);
    void ShowValues();

    UISliderProperties m_sliderProperties;
    Ref<Image> m_sliderA;  ///< The longer bar, behind, in the colour of the change.
    Ref<Image> m_sliderB;
    Ref<Text> m_changeText;
    std::string m_changeFormatter = "+0.0;-0.0;";
    Color m_currentValueColor = Color::White;
    Color m_increaseColor{0, 1, 0};
    Color m_decreaseColor{1, 0, 0};

    std::array<float, 2> m_values{};
};

}  // namespace Kestrune
