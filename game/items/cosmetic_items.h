#pragma once

#include "game/items/base_item.h"

/// A paint: three hull colours, two trims, and the colours of patterns that take the paint's.
class SwatchItem final : public BaseItem {
public:
    Color Color0 = Color::White;
    Color Color1 = Color::White;
    Color Color2 = Color::White;
    Color Trim0 = Color::White;
    Color Trim1 = Color::White;
    Color PatternColor0 = Color::White;
    Color PatternColor1 = Color::White;
    Color PatternColor2 = Color::White;

private:
    REFLECTED(SwatchItem);
};

/// A pattern texture with three colours of its own, or the paint's.
class PatternItem final : public BaseItem {
public:
    Color Color0 = Color::White;
    Color Color1 = Color::White;
    Color Color2 = Color::White;
    bool UseShipPaint = false;

private:
    REFLECTED(PatternItem);
};

/// An insignia for the sails; its resource is a texture.
class SailItem final : public BaseItem {
    REFLECTED(SailItem);
};

/// A flag; its resource is a texture. Flags have no description.
class FlagItem final : public BaseItem {
public:
    std::string DescriptionId() const override { return {}; }
    std::string DescriptionId2() const override { return {}; }

private:
    REFLECTED(FlagItem);
};
