#include "game/battle/picture_maker.h"

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"

REFLECT(PictureMaker, MonoSingleton<PictureMaker>) {
    FIELD_AS(m_pictureCamera, "pictureCamera");
    FIELD_AS(m_pictureImage, "pictureImage");
}

int PictureMaker::PictureWidth(const RenderTexture& source, int height) {
    const float aspect = static_cast<float>(source.Width()) / static_cast<float>(source.Height());
    return static_cast<int>(aspect * static_cast<float>(height));
}

void PictureMaker::Create(RenderTexture& source, int height, std::function<void(Texture&)> callback) {
    StartRoutine(Make(&source, height, std::move(callback)));
}

Routine PictureMaker::Make(Ref<RenderTexture> source, int height, std::function<void(Texture&)> callback) {
    co_await EndOfFrame();
    if (!source) co_return;
    const int width = PictureWidth(*source, height);
    if (m_pictureImage) {
        m_pictureImage->SetTexture(source.Get());
        if (auto* canvas = m_pictureImage->GetComponentInParent<Canvas>()) {
            // An in-world layout takes the shape of the view that an orthographic picture camera sees at the source's
            // aspect, so that the view fills the picture unstretched, whatever the screen's shape.
            auto* layout = canvas->GetComponent<RectTransform>();
            if (layout && !canvas->IsOverlay() && m_pictureCamera && m_pictureCamera->Orthographic()) {
                const float seen = 2 * m_pictureCamera->OrthographicSize();
                layout->SetSize({seen * static_cast<float>(width) / static_cast<float>(height), seen});
            }
            // The layout was drawn before the routine ran: bring it up to date for the picture.
            canvas->UpdateDrawing();
        }
    }
    auto& target = CreateAsset<RenderTexture>(width, height);
    if (m_pictureCamera) {
        m_pictureCamera->SetTarget(&target);
        m_pictureCamera->Render();
        m_pictureCamera->SetTarget(nullptr);
    }
    Bitmap pixels(width, height);
    const Bitmap& drawn = target.Pixels();
    for (int y = 0; y < height && y < drawn.Height(); ++y)
        for (int x = 0; x < width && x < drawn.Width(); ++x) {
            pixels.At(x, y) = drawn.At(x, y);
        }
    pixels.MakeOpaque();
    DestroyAsset(&target);
    auto& picture = CreateAsset<Texture>(std::move(pixels), Mipmaps::No);
    if (callback) callback(picture);
}
