/*
 * Registers the component for reflection, with `SendAnimationEvent` callable by name.
 */
#include "framework/core/animation_event.h"

#include "engine/reflection/reflect.h"

REFLECT(AnimationEvent, Component) { METHOD(SendAnimationEvent); }
