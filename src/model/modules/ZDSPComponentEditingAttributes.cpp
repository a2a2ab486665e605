/*
 * Builds the static table that ties the graph's range and curve flags to their stored names, then
 * wraps it in the class's field list.
 */
#include "model/modules/ZDSPComponentEditingAttributes.h"

#include "core/ZFieldTable.h"

namespace
{
using A = ZDSPComponentEditingAttributes;
// The casts hand over the double defaults as whole numbers, 40 and -40, so a default with a
// fraction would lose it here.
const ZField<A> c_fields[] = {
    Zfield<&A::graphMax>("GRAPH_MAX", ZWhen::NotFallback, (juce::int64) A::C_defaultGraphMax),
    Zfield<&A::graphMin>("GARPH_MIN", ZWhen::NotFallback, (juce::int64) A::C_defaultGraphMin),
    Zfield<&A::graphShowMagnitude>("GRAPH_SHOW_MAG", ZWhen::Set),
    Zfield<&A::graphShowPhase>("GRAPH_SHOW_PHASE", ZWhen::Set),
};
} // namespace

const ZFieldList<ZDSPComponentEditingAttributes>
    ZDSPComponentEditingAttributes::C_fields("ZDSPComponentEditingAttributes", c_fields, ZCopy::No);

ZDSPComponentEditingAttributes::ZDSPComponentEditingAttributes() = default;

ZDSPComponentEditingAttributes::~ZDSPComponentEditingAttributes() = default;
