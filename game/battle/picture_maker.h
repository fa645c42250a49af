#pragma once

#include <functional>

#include "engine/core.h"
#include "framework/core/mono_singleton.h"

namespace Engine {
class Camera;
class RawImage;
class RenderTexture;
class Texture;
}  // namespace Engine

/// Makes a still picture of the game view for sharing, through a layout of its own that a picture camera sees.
class PictureMaker final : public MonoSingleton<PictureMaker> {
public:
    /// At the end of the frame, calls back with a picture `height` pixels high of the source's aspect. The picture
    /// belongs to the caller.
    void Create(RenderTexture& source, int height, std::function<void(Texture&)> callback);

    /// The width of a picture `height` pixels high of that source, as `Create` makes it.
    static int PictureWidth(const RenderTexture& source, int height);

private:
    REFLECTED(PictureMaker);
    Routine Make(Ref<RenderTexture> source, int height, std::function<void(Texture&)> callback);

    Ref<Camera> m_pictureCamera;   ///< Sees only the picture layout.
    Ref<RawImage> m_pictureImage;  ///< Shows the source within that layout.
};
