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
    // A new window may not have the keyboard yet, or may lose it once more to a late focus event of
    // the window closed before it: the click is repeated (after the double-click time) until the field
    // holds the focus, and the text is typed again when the focus left while it was typed.
    for (int round = 0; round < 3; ++round)
    {
        for (int attempt = 0; attempt < 5 && !field.hasKeyboardFocus(true); ++attempt)
        {
            if (attempt > 0 || round > 0)
                ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 100);
            user.ZclickCentre(field);
            ztest::ZpumpUntil([&] { return field.hasKeyboardFocus(true); }, 1000);
        }
        ztest::ZpumpFor(100);
        if (!field.hasKeyboardFocus(true))
            continue;
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        if (text.isEmpty())
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::deleteKey));
        user.Ztype(text);
        if (field.hasKeyboardFocus(true))
            break;
    }
    EXPECT_TRUE(field.hasKeyboardFocus(true)) << "the field did not keep the keyboard focus";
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
