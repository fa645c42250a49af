/*
 * Registers the telescope camera for reflection, adding no fields or methods.
 */
#include "game/combat/turrets/telescope_cam.h"

#include "engine/reflection/reflect.h"

REFLECT(TelescopeCam, CameraPos) {}
