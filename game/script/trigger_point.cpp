#include "game/script/trigger_point.h"

#include "engine/reflection/reflect.h"

REFLECT(ShowDialog, Component) {
    FIELD(Dialog);
    FIELD(TitleId);
    FIELD(DescriptionId);
}
