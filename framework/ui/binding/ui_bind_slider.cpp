/*
 * Turns bound numbers into the fill of bars. `UpdateSlider` maps a value to its fraction of the
 * range and squeezes that into the span from the least fill to 1, and both bindings go through it.
 * The single bar converts whatever it is given, while the pair stores two floats and redraws both
 * bars and the difference text when either arrives.
 */
#include "framework/ui/binding/ui_bind_slider.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(UISliderProperties) {
    FIELD(m_minValue);
    FIELD(m_maxValue);
    FIELD(m_minFill);
}

float UISliderProperties::UpdateSlider(float value, Image* image) const {
    // Equal limits would divide by zero, so they give fraction 0. With a range of 0 to 200 and a
    // least fill of 0.25, the value 50 is fraction 0.25 and fill 0.25 + 0.25 * 0.75 = 0.4375.
    const float fraction = m_maxValue == m_minValue ? 0 : Clamp01((value - m_minValue) / (m_maxValue - m_minValue));
    const float fill = m_minFill + fraction * (1 - m_minFill);
    if (image) image->SetFillAmount(fill);
    return fill;
}

REFLECT(UIBindSlider, BindingBase) {
    FIELD(m_image);
    FIELD(m_sliderProperties);
}

void UIBindSlider::Check(ContentCheck& check) const {
    if (m_sliderProperties.MaxValue() == m_sliderProperties.MinValue()) check.Problem("the slider's range is empty");
}

void UIBindSlider::BindUI() {
    if (!m_image) m_image = GetComponent<Image>();
}

void UIBindSlider::UpdateValue(const BoundValue& value) {
    m_sliderProperties.UpdateSlider(value.To<float>().value_or(0), m_image);
}

REFLECT(UIBindChangeSlider, BindingBase) {
    FIELD(m_sliderProperties);
    FIELD(m_sliderA);
    FIELD(m_sliderB);
    FIELD(m_changeText);
    FIELD(m_changeFormatter);
    FIELD(m_currentValueColor);
    FIELD(m_increaseColor);
    FIELD(m_decreaseColor);
}

void UIBindChangeSlider::UpdateValue(std::string_view path, int index, const BoundValue& value) {
    const float* number = value.If<float>();
    if (!number) return;
    if (HasIndex(m_values, index)) {
        m_values[index] = *number;
        ShowValues();
    } else if (path == "MinValue") {
        m_sliderProperties.SetMinValue(*number);
    } else if (path == "MaxValue") {
        m_sliderProperties.SetMaxValue(*number);
    }
}

void UIBindChangeSlider::ShowValues() {
    const float diff = m_values[1] - m_values[0];
    // `m_sliderA` takes the larger value either way: 10 to 15 and 15 to 10 both give it 15 and
    // `m_sliderB` 10. No change at all counts as a decrease.
    const bool rises = diff > 0;
    const Color changeColor = rises ? m_increaseColor : m_decreaseColor;
    m_sliderProperties.UpdateSlider(m_values[rises ? 1 : 0], m_sliderA);
    m_sliderProperties.UpdateSlider(m_values[rises ? 0 : 1], m_sliderB);
    if (m_sliderA) m_sliderA->SetTint(changeColor);
    if (m_sliderB) m_sliderB->SetTint(m_currentValueColor);
    if (!m_changeText) return;
    m_changeText->SetText(FormatArgument(diff).Shaped(m_changeFormatter));
    m_changeText->SetTint(changeColor);
}

}  // namespace Kestrune
