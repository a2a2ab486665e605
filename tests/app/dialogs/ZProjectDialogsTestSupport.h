#pragma once
// What the project dialog tests share: a project, a person at the screen, and typing into a
// field as a person does (click, select all, type; nothing typed deletes the text).
#include "ZDialogTestSupport.h"

#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"

namespace zproject
{
inline std::unique_ptr<ZProjectContainer> makeProject(int type = 1)
{
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project != nullptr)
        project->projectType = type;
    return project;
}

inline void typeInto(ztest::ZUser& user, juce::Component& field, const juce::String& text, bool pressReturn = false)
{
    // A new window may not have the keyboard yet: a click that left the field without the focus is
    // repeated (after the double-click time), as a person clicks again.
    for (int attempt = 0; attempt < 5 && !field.hasKeyboardFocus(true); ++attempt)
    {
        if (attempt > 0)
            ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 100);
        user.ZclickCentre(field);
        ztest::ZpumpUntil([&] { return field.hasKeyboardFocus(true); }, 1000);
    }
    EXPECT_TRUE(field.hasKeyboardFocus(true)) << "the field never took the keyboard focus";
    ztest::ZpumpFor(100);
    user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
    if (text.isEmpty())
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::deleteKey));
    user.Ztype(text);
    if (pressReturn)
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    ztest::ZpumpFor(20);
}

inline void clickOn(ztest::ZUser& user, juce::Component& target)
{
    user.ZclickCentre(target);
    ztest::ZpumpFor(30);
}

// Closes the content's window as its close button does.
inline void clickClose(ztest::ZUser&, juce::Component& content)
{
    zdialogs::pressClose(content);
    ztest::ZpumpFor(30);
}
} // namespace zproject
