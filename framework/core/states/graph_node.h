#pragma once

#include "engine/core.h"

namespace Engine {
class Gizmos;
}

/// A box in a drawing of a graph. A running game reads only its name, its id and `debugOnly`.
class GraphNode {
public:
    enum class Style { Filled, Outline };

    Vector3 Position;
    bool debugOnly = false;  ///< It exists only in a machine in debug mode.
    Vector3 Offset;

    virtual ~GraphNode() = default;

    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    const std::string& UniqueID() const { return m_uniqueID; }
    void SetUniqueID(std::string id) { m_uniqueID = std::move(id); }

    /// "Owner+state_Wait" shows as "Wait [Owner]".
    std::string DisplayName() const;
    /// The label of the box, on several lines.
    virtual std::string ShortName() const;

    virtual Color FillColor() const { return m_fillColor; }
    virtual void SetFillColor(const Color& color) { m_fillColor = color; }
    Color HighlightColor() const { return m_highlightColor; }
    int HighlightBorder() const { return m_highlightBorder; }

    Vector3 Size() const { return m_size; }
    void SetSize(const Vector3& size) { m_size = size; }
    Rect Bounds() const { return {Position.x, Position.y, m_size.x, m_size.y}; }
    void SetBounds(const Rect& bounds);
    Vector3 Center() const { return Position + m_size * 0.5f; }
    void SetCenter(const Vector3& center) { Position = center - m_size * 0.5f; }
    Vector3 LeftPoint() const { return Position + Axis::Up * (m_size.y / 2); }
    Vector3 RightPoint() const { return LeftPoint() + Axis::Right * m_size.x; }
    Vector3 TopPoint() const { return Position + Axis::Right * (m_size.x / 2); }
    Vector3 BottomPoint() const { return TopPoint() + Axis::Up * m_size.y; }

    virtual bool HitTest(const Vector2& point) const { return HitTest(point, m_size); }
    bool HitTest(const Vector2& point, const Vector3& size) const { return HitTest(point, Position, size); }
    static bool HitTest(const Vector2& point, const Vector3& position, const Vector3& size);

    /// The box alone: gizmos have no text, so whoever draws the graph adds `ShortName`.
    virtual void Draw(Gizmos& gizmos, Style style = Style::Filled) const;

private:
    std::vector<std::string> NameParts() const;

    std::string m_name;
    std::string m_uniqueID = NewGuid();
    Color m_fillColor{0.2f, 0.2f, 0.2f};
    Color m_highlightColor{0.3f, 0.3f, 1};
    int m_highlightBorder = 2;
    Vector3 m_size{100, 25, 0};
};
