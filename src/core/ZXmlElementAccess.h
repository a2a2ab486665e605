#pragma once
// An element's attribute list, child list and tag name, which the framework keeps private: an explicit instantiation
// (exempt from access checks) hands over its member pointer.
#include <juce_core/juce_core.h>

#include <type_traits>

namespace ZXmlElementAccess
{
namespace // each file its own instantiation
{
template <auto member>
struct AttributeListAccess
{
    friend constexpr auto attributeListMember() { return member; }
};
template struct AttributeListAccess<&juce::XmlElement::attributes>;
constexpr auto attributeListMember();

template <auto member>
struct ChildListAccess
{
    friend constexpr auto childListMember() { return member; }
};
template struct ChildListAccess<&juce::XmlElement::firstChildElement>;
constexpr auto childListMember();

template <auto member>
struct TagNameAccess
{
    friend constexpr auto tagNameMember() { return member; }
};
template struct TagNameAccess<&juce::XmlElement::tagName>;
constexpr auto tagNameMember();

using AttributeList = std::remove_reference_t<decltype(std::declval<juce::XmlElement&>().*attributeListMember())>;
using AttributeNode = std::remove_pointer_t<decltype(std::declval<AttributeList&>().get())>;

inline AttributeList& Zattributes(juce::XmlElement& element)
{
    return element.*attributeListMember();
}
inline const AttributeList& Zattributes(const juce::XmlElement& element)
{
    return element.*attributeListMember();
}
// The tag name as it is held: a name set here must be the pool's own string (as setTagName makes it).
inline juce::String& ZtagName(juce::XmlElement& element)
{
    return element.*tagNameMember();
}
using ChildList = std::remove_reference_t<decltype(std::declval<juce::XmlElement&>().*childListMember())>;

inline ChildList& Zchildren(juce::XmlElement& element)
{
    return element.*childListMember();
}
} // namespace
} // namespace ZXmlElementAccess
