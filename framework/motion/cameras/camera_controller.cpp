/*
 * Steers a camera by layering blends towards frames that other objects provide. Setting a frame
 * takes a snapshot of the current view and queues a blend; each late update replays the queue over
 * that snapshot, oldest first, and writes the result to the transform and the camera. The screen
 * shift is applied last, on top of the blended view. Frames are held by references that can become
 * null, so destroyed ones are dropped from the queue.
 */
#include "framework/motion/cameras/camera_controller.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace {

constexpr int AfterEverything = 1000;

void DrawFrame(Gizmos& gizmos, const ICameraFrame& frame, const Color& colour) {
    // A frame without a target is drawn as looking at a point 10 units ahead.
    const Vector3 end = frame.Target().value_or(frame.Position() + frame.Rotation() * Vector3(0, 0, 10));
    gizmos.Tint = colour;
    gizmos.Line(frame.Position(), end);
    gizmos.WireBox(end, Vector3(0.5f));
}

}  // namespace

REFLECT(CameraController, Component) {
    FIELD(m_defaultSpeed);
    FIELD(m_defaultDps);
    FIELD(m_minInterpTime);
    FIELD(m_maxInterpTime);
    FIELD(m_screenShift);
    FIELD(m_transformShift);
    UPDATE_ORDER(AfterEverything);
}

CameraController* CameraController::Main() {
    const Camera* camera = Camera::Main();
    return camera ? camera->GetComponent<CameraController>() : nullptr;
}

void CameraController::SetCamera(ICameraFrame& provider) {
    if (!m_current) return SetCamera(provider, 0);
    const float moveTime = Distance(provider.Position(), GetTransform().Position()) / m_defaultSpeed;
    const float turnTime = Angle(provider.Rotation(), GetTransform().Rotation()) / m_defaultDps;
    // The slower of the two decides: by default 10 units take 2 s and a turn of 90 degrees takes 1
    // s, so the blend lasts 2 s.
    SetCamera(provider, Clamp(std::max(moveTime, turnTime), m_minInterpTime, m_maxInterpTime));
}

void CameraController::SetCamera(ICameraFrame& provider, float interpTime, bool easeInOut) {
    Prepare();
    Watch(provider);
    // Asking again for a frame that is still blending does start a new blend.
    if (Current() == &provider && Finished()) return;

    // Blends that still run are applied to this view once more, so a camera that is redirected in mid-blend jumps
    // ahead.
    m_lastView = m_tempFrame;
    // The queue shares this object, so the timer that `Blend` advances is the one that `Finished`
    // and `InterpNormalisedTime` read.
    m_current = std::make_shared<FrameInstance>(&provider, interpTime, 0.0f, easeInOut, provider.name());
    if (interpTime > 0) {
        m_providers.push_back(m_current);
    } else {
        // A cut drops the older blends. With no blend time `Progress` is 1, so the update below
        // gives this frame full weight at once.
        m_providers = {m_current};
        m_lastView.SetTarget(provider.Target());
        UpdateCamera();
    }
    OnCameraSet(provider);
}

void CameraController::UpdateCamera() {
    Prepare();
    if (m_current) Blend();
    // Written even before a frame is set, which holds the camera at the view that `Prepare` took.
    GetTransform().SetPosition(m_tempFrame.Position());
    GetTransform().SetRotation(m_tempFrame.Rotation());
    GetCamera().SetFieldOfView(m_tempFrame.Fov());
}

ICameraFrame* CameraController::Current() const { return m_current ? m_current->m_frame.Get() : nullptr; }

bool CameraController::Finished() const { return !Current() || m_current->m_timer >= m_current->m_interpTime; }

float CameraController::InterpNormalisedTime() const { return Current() ? m_current->Progress() : 1; }

void CameraController::SetScreenShift(const Vector2& shift) {
    m_screenShift = shift;
    m_autoShift = false;
    // A later smoothed shift then starts from rest.
    m_shiftVelocity = {};
}

void CameraController::SetDesiredShift(const Vector2& desiredShift, float smoothTime) {
    // The velocity is kept, so a new goal in mid-move bends the motion without a stop.
    m_autoShift = true;
    m_desiredShift = desiredShift;
    m_shiftSmooth = smoothTime;
}

float CameraController::FrameInstance::Update() {
    m_timer += Time::DeltaTime();
    // Easing changes the weight, not the duration: a progress of 0.25 weighs about 0.16, and 1
    // stays 1.
    return m_smooth ? SmoothStep(0, 1, Progress()) : Progress();
}

void CameraController::Awake() { Prepare(); }

void CameraController::LateUpdate() {
    UpdateCamera();
    ApplyShift();
}

void CameraController::Check(ContentCheck& check) const {
    if (!GetComponent<Camera>()) check.Problem("a CameraController needs a Camera on its object");
}

void CameraController::DrawGizmos(Gizmos& gizmos) {
    // Yellow is the view where blending starts, green the blended view and red the newest frame.
    DrawFrame(gizmos, m_lastView, Color::Yellow);
    DrawFrame(gizmos, m_tempFrame, Color::Green);
    const ICameraFrame* newest = m_providers.empty() ? nullptr : m_providers.back()->m_frame.Get();
    if (!newest) return;
    DrawFrame(gizmos, *newest, Color::Red);
    if (m_lastView.Target() && newest->Target()) gizmos.Line(*m_lastView.Target(), *newest->Target());
}

Camera& CameraController::GetCamera() const { return Require(GetComponent<Camera>()); }

void CameraController::Prepare() {
    // Runs once, from whichever entry point comes first, so a frame may be set before this
    // component wakes.
    if (std::exchange(m_prepared, true)) return;
    m_tempFrame.SetPosition(GetTransform().Position());
    m_tempFrame.SetRotation(GetTransform().Rotation());
    m_tempFrame.SetFov(GetCamera().FieldOfView());
}

void CameraController::Watch(ICameraFrame& frame) {
    // Keeps to one subscription for each frame, however often it is set.
    if (Contains(m_knownFrames, &frame)) return;
    // A frame that never woke goes without notice.
    std::erase_if(m_knownFrames, [](const Ref<ICameraFrame>& known) { return !known; });
    m_knownFrames.push_back(&frame);
    frame.FrameDestroyed.Add(this, &CameraController::HandleFrameDestroyed);
}

void CameraController::HandleFrameDestroyed(ICameraFrame& frame) {
    frame.FrameDestroyed.Remove(this, &CameraController::HandleFrameDestroyed);
    RemoveFirst(m_knownFrames, &frame);
    std::erase_if(m_providers, [&frame](const auto& blend) { return blend->m_frame == &frame; });
}

void CameraController::Blend() {
    // Must come before the loop, which dereferences each frame.
    std::erase_if(m_providers, [](const auto& blend) { return !blend->m_frame; });
    // Weights are measured from the snapshot. Going from 0 to 10, a weight of 0.5 gives 5 however
    // often it is applied; starting from the last result would give 7.5 the second time.
    m_tempFrame = m_lastView;
    int newestComplete = 0;
    for (int i = 0; i < CountOf(m_providers); ++i) {
        const float weight = m_providers[i]->Update();
        m_tempFrame.Lerp(m_tempFrame, *m_providers[i]->m_frame, weight);
        // A full weight covers whatever the older blends produced, so they can go.
        if (weight >= 1) newestComplete = i;
    }
    // The complete blend itself stays, so that the camera goes on following its frame as that
    // moves.
    m_providers.erase(m_providers.begin(), m_providers.begin() + newestComplete);
}

void CameraController::ApplyShift() {
    if (m_autoShift) {
        m_screenShift = SmoothDamp(m_screenShift, m_desiredShift, m_shiftVelocity, m_shiftSmooth, Time::DeltaTime());
    }
    // Cleared in the other mode, so that the shift is not applied twice.
    GetCamera().SetViewShift(m_transformShift ? m_screenShift : Vector2());
    if (m_transformShift) return;
    Transform& transform = GetTransform();
    // `UpdateCamera` has just rewritten the position, so the shift does not build up from frame to
    // frame.
    transform.SetPosition(transform.Position() + transform.TransformDirection(Vector3(m_screenShift, 0)));
}
