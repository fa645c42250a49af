#pragma once

#include <string_view>

/// A scene for the elastic camera's tests: a view named "view", ten units behind a subject, that drags and zooms about
/// it.
inline constexpr std::string_view ElasticViewScene = R"(
    children:
      - {name: subject}
      - {name: view, position: [0, 0, -10], components: [CameraPos: {m_target: $subject}, ElasticCamera]}
)";
