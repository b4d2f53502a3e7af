// Registers the battlefield generator with assetgen: `assetgen maps OUTDIR`.
#include "generator_registry.h"
#include "shipped_maps.h"

namespace {

const assetgen::Registration registration(assetgen::Generator{
    "maps", "writes the shipped battlefields (Aldrich.Map, Borelia.Map, ...) into OUTDIR",
    [](const std::string& outDir) { assetgen::maps::WriteShippedMaps(outDir); }});

} // namespace
