#pragma once

#include "engine/base/geometry.h"

namespace Lattenby {

using Engine::Rect;
using Engine::Vector2;

/// A box on a page where x grows to the right and y grows downward. Moving it keeps its size.
class Bounds {
public:
    Rect rect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect; }

    float X() const { return m_rect.x; }
    void SetX(float x) { m_rect.x = x; }
    float Y() const { return m_rect.y; }
    void SetY(float y) { m_rect.y = y; }
    float Width() const { return m_rect.width; }
    void SetWidth(float width) { m_rect.width = width; }
    float Height() const { return m_rect.height; }
    void SetHeight(float height) { m_rect.height = height; }

    /// The top-left corner.
    Vector2 Location() const { return m_rect.Min(); }
    void SetLocation(const Vector2& corner) { m_rect = {corner.x, corner.y, Width(), Height()}; }
    Vector2 Size() const { return m_rect.Size(); }
    void SetSize(const Vector2& size) { m_rect = {X(), Y(), size.x, size.y}; }
    Vector2 Center() const { return m_rect.Center(); }
    void SetCenter(const Vector2& center) { SetLocation(center - Size() * 0.5f); }

    float Left() const { return X(); }
    float Right() const { return X() + Width(); }
    float Top() const { return Y(); }
    float Bottom() const { return Y() + Height(); }

private:
    Rect m_rect;
};

}  // namespace Lattenby
