#pragma once

#include "engine/core.h"

/// Writes one translated text to its object's widget on waking.
class TextTranslateScript final : public Component {
public:
    void Translate();

private:
    REFLECTED(TextTranslateScript);
    void Check(ContentCheck& check) const override;
    void Awake() override { Translate(); }

    std::string m_key;
};
