#pragma once
// Reads the members of one object inside a JSON document in document order, in time linear in
// the document: a whole document of tens of thousands of members never becomes one object whose
// every insertion searches the names before it.
#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace ZJSONMembers
{
// One member: its decoded name and its value as JSON text, as sent.
using Member = std::pair<juce::String, juce::String>;

// Checks the whole document is one JSON object or array (false, with `error` set, when not). When its top
// level is an object holding an object member named `name`, `members` receives that object's
// members; otherwise it stays empty.
bool Zread(const juce::String& document, const juce::String& name, std::vector<Member>& members,
           juce::String& error);
} // namespace ZJSONMembers
