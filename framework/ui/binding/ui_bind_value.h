#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "framework/core/assets/prefab_resource.h"
#include "framework/ui/binding/binding_base.h"
#include "framework/ui/localisation/label.h"

namespace Kestrune {

/// Shows a value on every widget of its object that can take it: anything as text, a float as fill and alpha, a bool as
/// whether a button works, a picture or a `PrefabResource` of one, a colour. None leaves the widgets as they are.
class UIBindValue final : public BindingBase {
public:
    enum class ValueFormat {
        Custom,
        Plain,
        CommaValue,
        Currency,
        Currency_1DP,
        Currency_2DP,
        Numeric_0DP,
        Numeric_1DP,
        Numeric_2DP,
        Seconds_0DP,
        Seconds_1DP
    };

    void BindUI() override;
    void UpdateValue(const BoundValue& value) override;
    void UpdateValue(std::string_view, int, const BoundValue& value) override { UpdateValue(value); }

private:
    REFLECTED(UIBindValue);

    Routine LoadAndShow(PrefabResource resource);
    void ShowAndHold(const PrefabResource& resource);
    void UpdateData(const BoundValue& value);
    void ShowText(const BoundValue& value);
    void ShowSprite(Sprite* sprite);
    void ShowTexture(Texture* texture);
    void ShowColor(const Color& color);
    std::string_view FormatString() const;

    ValueFormat m_formatter = ValueFormat::Plain;
    std::string m_customFormatter = "{0}";
    bool m_setNativeSize = false;
    bool m_controlState = false;  ///< The object is active only while there is a picture.

    Ref<Text> m_text;
    Ref<Label> m_label;
    Ref<Image> m_image;
    Ref<Button> m_button;
    Ref<RawImage> m_raw;
    Ref<CanvasGroup> m_canvasGroup;
    std::optional<PrefabResource> m_prefabResource;
};
REFLECT_ENUM(UIBindValue::ValueFormat, Custom, Plain, CommaValue, Currency, Currency_1DP, Currency_2DP, Numeric_0DP,
             Numeric_1DP, Numeric_2DP, Seconds_0DP, Seconds_1DP);

}  // namespace Kestrune
