#pragma once

#include "engine/render/material.h"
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

    /// Dresses the group's display model in the paint.
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;

private:
    REFLECTED(SwatchItem);
    Ref<Material> m_materialInstance;  ///< The thumbnail's copy of the display material, made once and kept.
};

/// A pattern texture with three colours of its own, or the paint's.
class PatternItem final : public BaseItem {
public:
    Color Color0 = Color::White;
    Color Color1 = Color::White;
    Color Color2 = Color::White;
    bool UseShipPaint = false;

    /// Dresses the group's display model in the pattern, over the paint of the player's current ship.
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;

private:
    REFLECTED(PatternItem);
    Ref<Material> m_materialInstance;  ///< As the paint's.
};

/// An insignia for the sails; its resource is a texture.
class SailItem final : public BaseItem {
public:
    /// Puts the insignia on the display model's "sails_thumbnail" material.
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;

private:
    REFLECTED(SailItem);
};

/// A flag; its resource is a texture. Flags have no description.
class FlagItem final : public BaseItem {
public:
    std::string DescriptionId() const override { return {}; }
    std::string DescriptionId2() const override { return {}; }
    /// The group's display model, flying this flag.
    void GetItemObject(Ref<GameObject>& model, int stage) override;
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;

private:
    REFLECTED(FlagItem);
};
