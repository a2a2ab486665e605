/*
 * Walks from the object through the named member to the first array element and hands it over only
 * if its type is the one asked for; otherwise value stays untouched.
 */
#include "lua/ZLuaJson.h"

bool ZLuaJson::Zget(const juce::var& json, const juce::String& key, Kind kind, juce::var& value)
{
    auto* object = json.getDynamicObject();
    if (object == nullptr || json.isArray())
        return false;
    // The space only keeps the Identifier from being empty.
    const juce::Identifier name(key.isNotEmpty() ? key : juce::String(" "));
    if (key.isEmpty() || !object->hasProperty(name))
        return false;
    const juce::var& member = object->getProperty(name);
    const auto* array = member.getArray();
    if (array == nullptr || array->isEmpty())
        return false;
    const juce::var& first = array->getReference(0);
    const bool ok = (kind == Kind::text && first.isString()) || (kind == Kind::integer && first.isInt()) ||
                    (kind == Kind::real && first.isDouble());
    if (ok)
        value = first;
    return ok;
}
