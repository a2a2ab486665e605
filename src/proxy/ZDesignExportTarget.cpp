/*
 * Keeps one replaceable maker of export targets and calls it on request.
 */
#include "proxy/ZDesignExportTarget.h"

namespace
{
ZDesignExportTarget::Maker& zdesignExportMaker()
{
    // Built on first use, so it exists whenever ZsetMaker or Zcreate runs.
    static ZDesignExportTarget::Maker registered;
    return registered;
}
} // namespace

void ZDesignExportTarget::ZsetMaker(Maker newMaker)
{
    zdesignExportMaker() = std::move(newMaker);
}

std::unique_ptr<ZDesignExportTarget> ZDesignExportTarget::Zcreate()
{
    return zdesignExportMaker() ? zdesignExportMaker()() : nullptr;
}
