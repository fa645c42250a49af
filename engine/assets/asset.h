#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/type.h"

namespace Engine {

/// Shared data that is not in a scene: a settings table, an item, a material, a picture. The world owns every asset,
/// and one resource path is one object for the whole run. It may be changed, but is never written back.
class Asset : public Object {
public:
    /// The last part of its path, unless content or code gave it another.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Empty for one that is embedded in another, or was made at run time.
    const std::string& ResourcePath() const { return m_resourcePath; }

    /// What the path "ThisAsset#part" means, such as one mesh of a model.
    virtual Asset* FindPart(std::string_view) { return nullptr; }
    /// What `template: ThisAsset` builds, in the form of a template file.
    virtual const Node* AsTemplate() const { return nullptr; }

private:
    REFLECTED(Asset);
    friend class ResourceStore;

    std::string m_name;
    std::string m_resourcePath;
};

/// Hands an asset made at run time over to the world, which keeps it until `DestroyAsset` or its own end.
Asset& AdoptAsset(std::unique_ptr<Asset> asset);
/// Frees an asset that has no resource path at the end of the frame. None is harmless.
void DestroyAsset(Asset* asset);

template <class T, class... Arguments>
T& CreateAsset(Arguments&&... arguments) {
    return static_cast<T&>(AdoptAsset(std::make_unique<T>(std::forward<Arguments>(arguments)...)));
}

/// A run-time asset with the same fields.
Asset& CopyOfAsset(const Asset& original);
template <class T>
T& CopyAsset(const T& original) {
    return static_cast<T&>(CopyOfAsset(original));
}

}  // namespace Engine
