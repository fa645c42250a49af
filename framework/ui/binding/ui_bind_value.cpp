/*
 * Passes a bound value to the widgets that `BindUI` found, so that has to run first; a widget that
 * was not found is skipped. Plain values go straight to `UpdateData`. A `PrefabResource` is loaded
 * before that, in a routine if the object is active and otherwise on the spot, and what it yields
 * takes the same path. The resource last shown is held until the next one has been handed over.
 */
#include "framework/ui/binding/ui_bind_value.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/layout/fitters.h"

namespace Kestrune {

REFLECT(UIBindValue, BindingBase) {
    FIELD(m_formatter);
    FIELD(m_customFormatter);
    FIELD(m_setNativeSize);
    FIELD(m_controlState);
}

void UIBindValue::BindUI() {
    m_text = GetComponent<Text>();
    m_label = GetComponent<Label>();
    m_image = GetComponent<Image>();
    m_button = GetComponent<Button>();
    m_raw = GetComponent<RawImage>();
    m_canvasGroup = GetComponent<CanvasGroup>();
    // A text with no button of its own takes the one on its parent, so a bool bound to a caption
    // can still switch the button around it.
    if (const Transform* parent = GetTransform().Parent(); parent && m_text && !m_button) {
        m_button = parent->GetComponent<Button>();
    }
}

void UIBindValue::UpdateValue(const BoundValue& value) {
    const auto* resource = value.If<PrefabResource>();
    if (!resource) {
        UpdateData(value);
    } else if (resource->IsSet() && IsActiveAndEnabled()) {
        StartRoutine(LoadAndShow(*resource));
    } else if (resource->IsSet() && m_controlState && Enabled()) {
        // The object may be off for want of a picture, and then no routine could bring it back.
        ShowAndHold(*resource);
    } else {
        // An unset resource counts as None, and so does one that comes while the object is off and
        // `m_controlState` does not call for it.
        UpdateData({});
    }
}

// The resource is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle.
Routine UIBindValue::LoadAndShow(PrefabResource resource) {
    co_await resource.LoadASync();
    ShowAndHold(resource);
}

void UIBindValue::ShowAndHold(const PrefabResource& resource) {
    // Not `Asset`: another holder of the same reference may have unloaded it since.
    UpdateData(resource.Load());
    // The former resource goes only now, since the widgets may have been showing its picture up to
    // the call above.
    if (m_prefabResource) m_prefabResource->UnLoad();
    m_prefabResource = resource;
}

void UIBindValue::UpdateData(const BoundValue& value) {
    if (!value.IsNone()) ShowText(value);
    // The checks do not exclude one another: 0.5 is written as text and also becomes both the
    // alpha and the fill.
    if (const float* amount = value.If<float>()) {
        if (m_canvasGroup) m_canvasGroup->SetAlpha(*amount);
        if (m_image) m_image->SetFillAmount(*amount);
    }
    if (const bool* on = value.If<bool>(); on && m_button) m_button->SetInteractable(*on);
    // Only with `m_controlState` does None reach the pictures, as a null that empties the widget
    // and switches the object off.
    const bool clears = m_controlState && value.IsNone();
    if (auto* sprite = value.If<Sprite>(); m_image && (sprite || clears)) ShowSprite(sprite);
    if (auto* texture = value.If<Texture>(); m_raw && (texture || clears)) ShowTexture(texture);
    if (const Color* color = value.If<Color>()) ShowColor(*color);
}

void UIBindValue::ShowText(const BoundValue& value) {
    if (m_label) {
        m_label->SetTextID(m_label->Localize() ? value.ToString() : Format(FormatString(), value.ToFormatArgument()));
    } else if (m_text) {
        m_text->SetText(Format(FormatString(), value.ToFormatArgument()));
    }
}

void UIBindValue::ShowSprite(Sprite* sprite) {
    m_image->SetSprite(sprite);
    if (m_controlState) GetGameObject().SetActive(sprite);
    if (m_setNativeSize) m_image->SetNativeSize();
}

void UIBindValue::ShowTexture(Texture* texture) {
    m_raw->SetTexture(texture);
    if (m_controlState) GetGameObject().SetActive(texture);
    // Without the cast a 100 by 200 texture would give the integer 0, not 0.5. The height check
    // keeps out a division by zero.
    if (auto* fitter = GetComponent<AspectRatioFitter>(); fitter && texture && texture->Height() > 0) {
        fitter->SetAspectRatio(static_cast<float>(texture->Width()) / texture->Height());
    }
}

void UIBindValue::ShowColor(const Color& color) {
    if (m_text) m_text->SetTint(color);
    if (m_raw) m_raw->SetTint(color);
    if (m_image) m_image->SetTint(color);
}

std::string_view UIBindValue::FormatString() const {
    using enum ValueFormat;
    // The view for `Custom` points into the member and holds only while that string is unchanged.
    // `Plain` has no case and takes the default.
    switch (m_formatter) {
        case Custom: return m_customFormatter;
        case CommaValue: return "{0:#,0}";
        case Currency: return "{0:C0}";
        case Currency_1DP: return "{0:C1}";
        case Currency_2DP: return "{0:C2}";
        case Numeric_0DP: return "{0:0}";
        case Numeric_1DP: return "{0:0.0}";
        case Numeric_2DP: return "{0:0.00}";
        case Seconds_0DP: return "{0:0}s";
        case Seconds_1DP: return "{0:0.0}s";
        default: return "{0}";
    }
}

}  // namespace Kestrune
