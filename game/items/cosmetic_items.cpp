#include "game/items/cosmetic_items.h"

#include "engine/reflection/reflect.h"

REFLECT(SwatchItem, BaseItem) {
    FIELD(Color0);
    FIELD(Color1);
    FIELD(Color2);
    FIELD(Trim0);
    FIELD(Trim1);
    FIELD(PatternColor0);
    FIELD(PatternColor1);
    FIELD(PatternColor2);
}

REFLECT(PatternItem, BaseItem) {
    FIELD(Color0);
    FIELD(Color1);
    FIELD(Color2);
    FIELD(UseShipPaint);
}

REFLECT(SailItem, BaseItem) {}
REFLECT(FlagItem, BaseItem) {}
