#pragma once

// The engine's core in one include, for the layers above the engine, which use its names without a prefix.
// A source file that describes a class adds "engine/reflection/reflect.h".

#include "engine/assets/layers.h"
#include "engine/assets/resources.h"
#include "engine/base/containers.h"
#include "engine/base/curve.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/scene/objects.h"

using namespace Engine;
