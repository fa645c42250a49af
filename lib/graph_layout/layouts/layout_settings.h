#pragma once

#include <memory>

namespace Lattenby::Layouts {

/// Where a node sits in the thickness of its layer; `Near` is the side towards the first layer.
enum class Alignment { Near, Center, Far };

/// Which layout places a group's members. `Tiled`, `Force` and `Tree` have none, and leave them where they are.
enum class LayoutMethod { Inherit, Custom, Tiled, Force, Tree, Directed };

/// The margins around a laid-out graph.
struct Padding {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
};

/// The directions and gaps of a layout. Depth runs from layer to layer, breadth along one layer.
class LayoutSettings {
public:
    enum class LayoutFormat { TopToBottom, BottomToTop, LeftToRight, RightToLeft };

    LayoutSettings() = default;
    explicit LayoutSettings(LayoutFormat depthFormat) { SetDepthFormat(depthFormat); }
    virtual ~LayoutSettings() = default;

    /// The copy shares its padding with this one.
    virtual std::shared_ptr<LayoutSettings> Clone() const { return std::make_shared<LayoutSettings>(*this); }

    /// The two formats never share an axis: setting one turns the other away if it must.
    LayoutFormat DepthFormat() const { return m_DepthFormat; }
    void SetDepthFormat(LayoutFormat format);
    LayoutFormat BreadthFormat() const { return m_BreadthFormat; }
    void SetBreadthFormat(LayoutFormat format);
    bool IsVertical() const;

    /// The gap between layers.
    float DepthSpacing() const { return m_DepthSeperationDistance; }
    void SetDepthSpacing(float gap) { m_DepthSeperationDistance = gap; }
    /// The least gap between neighbours in a layer. Its fraction is ignored.
    float BreadthSpacing() const { return m_BreadthSeperationDistance; }
    void SetBreadthSpacing(float gap) { m_BreadthSeperationDistance = gap; }
    /// For a custom layout; the directed one does not read it.
    int BreadthColumns() const { return m_BreadthColumns; }
    void SetBreadthColumns(int columns) { m_BreadthColumns = columns; }
    Layouts::Padding& Padding() const { return *m_Padding; }
    /// Replaces the padding for these settings alone.
    void SetPadding(const Layouts::Padding& padding) { m_Padding = std::make_shared<Layouts::Padding>(padding); }
    Layouts::Alignment Alignment() const { return m_Alignment; }
    void SetAlignment(Layouts::Alignment alignment) { m_Alignment = alignment; }

private:
    LayoutFormat m_DepthFormat = LayoutFormat::LeftToRight;
    LayoutFormat m_BreadthFormat = LayoutFormat::TopToBottom;
    float m_DepthSeperationDistance = 40;
    float m_BreadthSeperationDistance = 40;
    int m_BreadthColumns = 2;
    std::shared_ptr<Layouts::Padding> m_Padding = std::make_shared<Layouts::Padding>(Layouts::Padding{40, 40, 40, 40});
    Layouts::Alignment m_Alignment = Layouts::Alignment::Center;
};

}  // namespace Lattenby::Layouts
