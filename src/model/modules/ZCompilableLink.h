#pragma once
// A wire between two points of compilable modules, with the buffer it carries in a compile.
#include "objects/ZLink.h"

#include <juce_core/juce_core.h>

class ZCompilableLink : public ZLink
{
public:
    static constexpr juce::uint16 C_noBuffer = 0xFFFF;

    ZCompilableLink();
    ~ZCompilableLink() override;

    // The component as a compilable wire, or null (a dynamic_cast without its cost).
    static ZCompilableLink* ZasCompilable(ZComponent* component)
    {
        return component != nullptr && component->ZgetCompileRole() == ZCompileRole::link
                   ? static_cast<ZCompilableLink*>(component)
                   : nullptr;
    }

    // Compile state, not saved: the buffer that carries the wire's signal, and whether the
    // destination has finished with it.
    juce::uint16 ioBufferID = C_noBuffer;
    bool released = true;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCompilableLink)
};
