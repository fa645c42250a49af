/*
 * Makes `Flag` and `Mast` known to reflection, and registers an importer that gives an empty
 * `Flag` without opening the file.
 */
#include "tests/support/flag_assets.h"

#include "engine/reflection/reflect.h"

REFLECT(Flag, Asset) {}

REFLECT(Mast, Component) {
    FIELD(flag);
    FIELD(chart);
}

namespace {

std::unique_ptr<Asset> ImportFlag(const std::filesystem::path&, Problems&) { return std::make_unique<Flag>(); }
const Importer flags(".flag", &ImportFlag);

}  // namespace
