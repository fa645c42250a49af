/*
 * Registers the component's single field, its level, for reflection.
 */
#include "game/campaign/level_reference.h"

#include "engine/reflection/reflect.h"

REFLECT(LevelReference, Component) { FIELD(m_levelDefinition); }
