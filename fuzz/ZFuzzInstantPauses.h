#pragma once
// Makes every proxy pause return at once for the rest of the fuzz run; call at each input.
#include "proxy/ZProxyClock.h"

inline void ZfuzzInstantPauses()
{
    static ZManualProxyClock* clock = []
    {
        auto* c = new ZManualProxyClock();
        c->ZreleaseAll();
        ZProxyClock::Zinstall(c);
        ZProxyClock::ZresumePauses();
        return c;
    }();
    (void) clock;
}
