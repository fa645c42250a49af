#pragma once

#include "engine/core.h"
#include "engine/render/material.h"
#include "engine/ui/text/font.h"

/// A style that a font has no face for shows in the face that it has: the title font is bold in all its faces.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
REFLECT_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);

/// A named look that a label can take on.
struct FontSetting {
    std::string m_name;
    int m_size = 0;
    Ref<Font> m_font;
    Ref<Material> m_material;
    FontStyle m_style = FontStyle::Normal;

    REFLECTED_RECORD(FontSetting);
};
