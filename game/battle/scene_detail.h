#pragma once

#include "engine/core.h"

namespace Engine {
class Camera;
class Shader;
}  // namespace Engine

/// Shows one level of detail of a model, and hides the others.
class LODManager final : public Component {
public:
    /// The models of one level.
    struct LODData {
        std::vector<Ref<GameObject>> Models;

        void SetActive(bool mode);

        REFLECTED_RECORD(LODData);
    };

    /// An index outside the list hides every level.
    int LOD() const { return m_lod; }
    void SetLOD(int level);

    std::vector<LODData> Lods;

private:
    REFLECTED(LODManager);

    int m_lod = -1;
};

/// Caps the detail of a few shaders when it starts.
class ShaderLODSettings final : public Component {
public:
    enum class ShaderLOD { MobileVertex = 100, MobileDiffuse = 150, Diffuse = 200, Standard = 250 };

    /// One shader and the most detailed level it may draw at.
    struct ShaderInstance {
        Ref<Shader> shader;
        ShaderLOD desiredLOD = ShaderLOD::Standard;

        REFLECTED_RECORD(ShaderInstance);
    };

    void UpdateShaders();

private:
    REFLECTED(ShaderLODSettings);
    void Start() override;

    std::vector<ShaderInstance> m_instances;
};
REFLECT_ENUM(ShaderLODSettings::ShaderLOD, MobileVertex, MobileDiffuse, Diffuse, Standard);

/// Merges the static meshes below its object when it wakes.
class RuntimeStaticBatch final : public Component {
    REFLECTED(RuntimeStaticBatch);
    void Awake() override;
};

/// Keeps its object facing the way the camera looks, level with the sea.
class Horizon final : public Component {
    REFLECTED(Horizon);
    void Update() override;

    Ref<Camera> m_camera;
};

/// A gull that circles its anchor on a drifting loop, rising, falling and banking as it goes.
class Seagull final : public Component {
public:
    float FlightTime() const { return m_time; }

private:
    REFLECTED(Seagull);
    void Start() override;
    void Update() override;

    Ref<Transform> m_birdRoot;
    float m_flightRadius = 15;
    float m_variationRadius = 4;
    float m_loopDuration = 5;        ///< Seconds a loop takes; once started, loops per second of `m_time`.
    float m_variationDuration = 25;  ///< Likewise, for the drift of the loop.
    float m_heightVariation = 5;
    float m_heightDuration = 4;  ///< Likewise, for a rise and fall.
    float m_maxRoll = 30;        ///< Degrees.
    float m_time = 0;
    float m_defaultY = 0;
};
