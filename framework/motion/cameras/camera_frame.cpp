/*
 * Blends two views into an output frame. Lerp copies the destination once t reaches 1, swings when
 * either frame has a target, and otherwise interpolates position and rotation independently. A
 * swing blends the target point, its depth and the rotation, and derives the position from them.
 */
#include "framework/motion/cameras/camera_frame.h"

namespace {

float DepthOf(const Vector3& point, const ICameraFrame& frame) {
    return Dot(point - frame.Position(), frame.Rotation() * Axis::Forward);
}

void Arrive(const ICameraFrame& to, ICameraFrame& output) {
    output.SetRotation(to.Rotation());
    output.SetPosition(to.Position());
    output.SetFov(to.Fov());
    output.SetTarget(to.Target());
}

void Swing(const ICameraFrame& from, const ICameraFrame& to, float t, ICameraFrame& output) {
    // The second argument supplies the view axis, so this point lies on from's axis even when only
    // to has a target.
    const Vector3 fromTarget = CameraFrame::CalculateTarget(to, from);
    const Vector3 toTarget = CameraFrame::CalculateTarget(from, to);
    const Vector3 target = Lerp(fromTarget, toTarget, t);
    // Target and depth are both worked out before the first write, since output may be the same
    // object as from.
    const float depth = Lerp(DepthOf(fromTarget, from), DepthOf(toTarget, to), t);
    output.SetRotation(Lerp(from.Rotation(), to.Rotation(), t));
    // Uses the rotation set just above, which keeps the blended target on the view axis. Halfway
    // between depths 10 and 20, the camera stands 15 behind it.
    output.SetPosition(target - output.Rotation() * Vector3(0, 0, depth));
    output.SetFov(Lerp(from.Fov(), to.Fov(), t));
    output.SetTarget(target);
}

void GoStraight(const ICameraFrame& from, const ICameraFrame& to, float t, ICameraFrame& output) {
    output.SetPosition(Lerp(from.Position(), to.Position(), t));
    output.SetRotation(Lerp(from.Rotation(), to.Rotation(), t));
    output.SetFov(Lerp(from.Fov(), to.Fov(), t));
}

}  // namespace

const std::string& CameraFrame::name() const {
    static const std::string unknown = "unknown ICamera Frame";
    return unknown;
}

void CameraFrame::Lerp(const ICameraFrame& fromFrame, const ICameraFrame& toFrame, float t, ICameraFrame& output) {
    if (t >= 1) {
        Arrive(toFrame, output);
    } else if (fromFrame.Target() || toFrame.Target()) {
        Swing(fromFrame, toFrame, t, output);
    } else {
        GoStraight(fromFrame, toFrame, t, output);
    }
    // Rebuilding the rotation from its forward direction alone discards any roll.
    if (toFrame.constrainUp()) output.SetRotation(LookRotation(output.Rotation() * Axis::Forward));
}

Vector3 CameraFrame::CalculateTarget(const ICameraFrame& frameA, const ICameraFrame& frameB) {
    if (const auto own = frameB.Target()) return ProjectOntoPlane(frameB, *own);
    if (const auto other = frameA.Target()) return ProjectOntoPlane(frameB, *other);
    return {};
}

Vector3 CameraFrame::ProjectOntoPlane(const ICameraFrame& frame, const Vector3& planePoint) {
    return frame.Position() + frame.Rotation() * Vector3(0, 0, DepthOf(planePoint, frame));
}
