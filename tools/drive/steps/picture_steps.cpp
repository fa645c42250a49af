// remember, and "picture NAME" after wait and expect: whether the view, or a part of it, has changed since a picture
// was kept.

#include <array>
#include <cmath>
#include <map>

#include "engine/device/screen.h"
#include "engine/render/graphics.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// Pictures are compared as squares of this many pixels, each of its mean colour: the glitter of waves, wakes and birds
/// averages out, but a horizon, a coast or a hull that moves across the screen does not.
constexpr int Square = 20;
/// The mean difference of a square's colour channels, out of 255, up to which two pictures show the same view.
constexpr double SameView = 10;

/// A picture, and the part of it that counts: in fractions of the screen from its bottom left, the whole by default.
struct KeptPicture {
    Bitmap picture;
    Rect part{0, 0, 1, 1};
};

std::map<std::string, KeptPicture>& Kept() {
    static std::map<std::string, KeptPicture> pictures;
    return pictures;
}

Bitmap DrawNow() {
    Graphics& graphics = Require(Graphics::Current());
    graphics.DrawFrame();
    return graphics.ReadFrame();
}

std::array<double, 3> MeanOfSquare(const Bitmap& picture, int left, int bottom) {
    std::array<double, 3> sum{};
    for (int y = bottom; y < bottom + Square; ++y) {
        for (int x = left; x < left + Square; ++x) {
            const Pixel& pixel = picture.At(x, y);
            sum[0] += pixel.r;
            sum[1] += pixel.g;
            sum[2] += pixel.b;
        }
    }
    for (double& channel : sum) channel /= Square * Square;
    return sum;
}

/// The pixels of a part of a picture, from the first column and row to those past the last; the bitmap's rows run
/// from the bottom, as the screen's do.
struct PixelSpan {
    int left, bottom, right, top;
};

PixelSpan PixelsOf(const Bitmap& picture, const Rect& part) {
    return {RoundToInt(part.x * picture.Width()), RoundToInt(part.y * picture.Height()),
            RoundToInt(part.Max().x * picture.Width()), RoundToInt(part.Max().y * picture.Height())};
}

/// Over the part, from 0 for the same picture to 255; 255 for pictures of different sizes, or a part smaller than a
/// square.
double Difference(const Bitmap& a, const Bitmap& b, const Rect& part) {
    const PixelSpan span = PixelsOf(a, part);
    if (a.Width() != b.Width() || a.Height() != b.Height() || span.right - span.left < Square ||
        span.top - span.bottom < Square)
        return 255;
    double sum = 0;
    int squares = 0;
    for (int bottom = span.bottom; bottom + Square <= span.top; bottom += Square) {
        for (int left = span.left; left + Square <= span.right; left += Square) {
            const auto p = MeanOfSquare(a, left, bottom);
            const auto q = MeanOfSquare(b, left, bottom);
            for (int channel = 0; channel < 3; ++channel) sum += std::abs(p[channel] - q[channel]);
            ++squares;
        }
    }
    return sum / (3.0 * squares);
}

/// `remember NAME [X1 Y1 X2 Y2]`: the corners of the part, if only a part counts, in any order.
void Remember(Driver&, Words& words) {
    const std::string name = words.Word("a name for the picture");
    KeptPicture kept;
    if (!words.AtEnd()) {
        const Vector2 one = words.ScreenPoint() / Screen::Size(), other = words.ScreenPoint() / Screen::Size();
        kept.part = Rect::FromMinMax(glm::min(one, other), glm::max(one, other));
    }
    words.ExpectEnd();
    kept.picture = DrawNow();
    const PixelSpan span = PixelsOf(kept.picture, kept.part);
    if (span.right - span.left < Square || span.top - span.bottom < Square)
        throw Failure("the part is smaller than a square of {0} pixels", Square);
    Kept()[name] = std::move(kept);
}

Question ShowsPicture(Words& words) {
    const std::string name = words.Word("the name of a remembered picture");
    if (!Kept().contains(name)) throw Failure("no picture was remembered as \"{0}\"", name);
    auto difference = std::make_shared<double>(0);
    return {[name, difference] {
                const KeptPicture& kept = Kept().at(name);
                *difference = Difference(DrawNow(), kept.picture, kept.part);
                return *difference <= SameView;
            },
            [difference] { return Format("a mean difference of {0} out of 255", std::round(*difference * 10) / 10); }};
}

const Step remember("remember", &Remember);
const Condition picture("picture", &ShowsPicture);

}  // namespace
}  // namespace Drive
