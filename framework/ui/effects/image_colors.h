#pragma once

#include "engine/core.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"

/// Lets an animation drive the opacity of the image beside it.
class AnimateUIColor final : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);

private:
    REFLECTED(AnimateUIColor);
    void Awake() override { m_image = GetComponent<Image>(); }

    Ref<Image> m_image;
    float m_alpha = 0;
};

/// Dims the image beside it whenever a button is dimmed.
class CopyButtonColor final : public Component {
    REFLECTED(CopyButtonColor);
    void Start() override;
    void Update() override;

    Ref<Button> m_button;
    Ref<Image> m_image;
    Color m_baseColor;
};
