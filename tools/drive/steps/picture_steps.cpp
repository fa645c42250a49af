// remember, and "picture NAME" after wait and expect: whether the view has changed since a picture was kept.

#include <array>
#include <cmath>
#include <map>

#include "engine/render/graphics.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// Pictures are compared as squares of this many pixels, each of its mean colour: the glitter of waves, wakes and birds
/// averages out, but a horizon, a coast or a hull that moves across the screen does not.
constexpr int Square = 20;
/// The mean difference of a square's colour channels, out of 255, up to which two pictures show the same view.
constexpr double SameView = 10;

std::map<std::string, Bitmap>& Kept() {
    static std::map<std::string, Bitmap> pictures;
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

/// From 0 for the same picture to 255; 255 for pictures of different sizes.
double Difference(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() < Square || a.Height() < Square) return 255;
    double sum = 0;
    int squares = 0;
    for (int bottom = 0; bottom + Square <= a.Height(); bottom += Square) {
        for (int left = 0; left + Square <= a.Width(); left += Square) {
            const auto p = MeanOfSquare(a, left, bottom);
            const auto q = MeanOfSquare(b, left, bottom);
            for (int channel = 0; channel < 3; ++channel) sum += std::abs(p[channel] - q[channel]);
            ++squares;
        }
    }
    return sum / (3.0 * squares);
}

void Remember(Driver&, Words& words) {
    const std::string name = words.Word("a name for the picture");
    words.ExpectEnd();
    Kept()[name] = DrawNow();
}

Question ShowsPicture(Words& words) {
    const std::string name = words.Word("the name of a remembered picture");
    if (!Kept().contains(name)) throw Failure("no picture was remembered as \"{0}\"", name);
    auto difference = std::make_shared<double>(0);
    return {[name, difference] {
                *difference = Difference(DrawNow(), Kept().at(name));
                return *difference <= SameView;
            },
            [difference] { return Format("a mean difference of {0} out of 255", std::round(*difference * 10) / 10); }};
}

const Step remember("remember", &Remember);
const Condition picture("picture", &ShowsPicture);

}  // namespace
}  // namespace Drive
