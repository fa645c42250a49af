#pragma once

#include "engine/ui/graphics/image.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"

namespace Kestrune {
class Label;
}

/// The overlay that covers the screen between scenes. To fade out is to cover the screen, and to fade in to uncover it.
class FadePanel final : public StateBehaviour {
public:
    // The entry by which one of the three fade-outs is entered names its mode.
    class state_FadeIn;
    class state_FadeOut;
    class state_FadeOutAndWait;
    class state_FadeOutImmediate;
    class state_FadeWait;

    static Ref<FadePanel> Instance();
    /// False while there is no overlay.
    static bool Finished();
    /// Without a mode it is "normal". Without an overlay these two do nothing.
    static void FadeOut(std::string_view mode = {});
    static void FadeIn();

    Ref<FadeController> Controller() const { return m_controller; }
    /// "enter", "normal", "loading", "loading_logo", "loading_plain" or "logo_only"; any other changes nothing.
    void SetMode(std::string_view entry_name);
    void SetMode(bool splash, bool spinner, bool logo, bool hints);

private:
    REFLECTED(FadePanel);
    void Awake() override;
    void LateUpdate() override;
    void Check(ContentCheck& check) const override;
    void Cover(std::string_view mode);
    void ShowNextHint();

    Ref<FadeController> m_controller;
    Ref<GameObject> m_loadingSpinner;
    Ref<RawImage> m_splashScreen;
    Ref<Image> m_blackImage;
    Ref<RawImage> m_logoImage;
    Ref<RectTransform> m_hintsPanel;
    Ref<Kestrune::Label> m_hintsText;
    bool m_showSpinner = false;
    double m_spinnerRequestTime = 0;
};
