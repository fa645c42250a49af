#pragma once

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"

// The parts of a button that is a collider in the scene, and hears from `FrontendInput`.

namespace Kestrune {

/// Turns a click into a message of its own, whose argument is the button's object.
class ButtonMessage final : public Component {
public:
    const std::string& OnClicked() const { return m_onClicked; }
    void SetOnClicked(std::string message) { m_onClicked = std::move(message); }
    /// Without one the message goes to the button's object and those above it.
    GameObject* Receiver() const { return m_receiver; }
    void SetReceiver(GameObject* receiver) { m_receiver = receiver; }

    void OnClick();

private:
    REFLECTED(ButtonMessage);

    std::string m_onClicked;
    Ref<GameObject> m_receiver;
};

/// The base of what blends between a normal and a pressed look, in scaled time.
class PressFeedback : public Component {
public:
    void OnPress(bool pressed) { m_down = pressed; }

private:
    REFLECTED(PressFeedback);
    void Update() final;
    /// From 0, which is normal, to 1.
    virtual void ShowPressed(float t) = 0;

    float m_timer = 0;
    bool m_down = false;
    float m_duration = 0.1f;
};

/// Changes its object's size while pressed.
class ButtonScale final : public PressFeedback {
    REFLECTED(ButtonScale);
    void ShowPressed(float t) override { GetTransform().SetLocalScale(Lerp(m_normal, m_pressed, t)); }

    Vector3 m_normal{1, 1, 1};
    Vector3 m_pressed{1.05f, 1.05f, 1.05f};
};

/// Changes a sprite's colour while pressed.
class ButtonTint final : public PressFeedback {
    REFLECTED(ButtonTint);
    void ShowPressed(float t) override { m_renderer->SetTint(Lerp(m_normal, m_pressed, t)); }

    Color m_normal = Color::White;
    Color m_pressed = Color::White;
    Ref<SpriteRenderer> m_renderer;
};

/// Marks a button's sprite, and leaves it as it is.
class ButtonSprite final : public Component {
    REFLECTED(ButtonSprite);
};

}  // namespace Kestrune
