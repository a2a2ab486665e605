/*
 * Replays a byte string as a script of edits and aborts the process as soon as a rule is broken.
 * The kind taken from the first byte is handed to the helpers, where it picks the number range and
 * the checks that apply. In the GUI build each byte becomes an editor event, the message loop is
 * drained, and then the box's current text is checked, while a listener checks the values it
 * reports. Without the GUI, lambdas keep the same state in plain strings: the text as typed, the
 * last accepted text and the last committed text.
 */
#pragma once
// One input of the text box fuzz target, shared with the replay test of the GUI build: the
// first byte picks a box (string, 32-bit, 64-bit, multi-line), the rest are keystrokes,
// commits, Escape, caret moves, pasted markers and values or the marker shown by the owner.
// Every step keeps the box's text valid for it, and nothing reported is the marker or a number
// outside the box's range. Without the GUI the typing rules run on a plain text; with it the
// real boxes take the keys.
#include "gui/inspector/ZPropertyTextRules.h"
#ifdef Z_FUZZ_GUI
#include "gui/inspector/ZPropertyInputBox.h"
#endif

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zfuzztext
{
constexpr juce::int64 c_wideLimit = 1152921504606846975LL;
const char c_alphabet[] = "0123456789+-<>a .";

// Calls abort instead of using assert, so a broken rule still stops the run when NDEBUG is
// defined.
inline void zcheck(bool condition)
{
    if (!condition)
        std::abort();
}

// Kinds other than 1 get the wide limit, but the callers ask for a range only for kinds 1 and 2.
inline juce::int64 zmaximum(int kind)
{
    return kind == 1 ? std::numeric_limits<int>::max() : c_wideLimit;
}
inline juce::int64 zminimum(int kind)
{
    return kind == 1 ? std::numeric_limits<int>::min() : -c_wideLimit;
}

// What the text must hold after the typing step: the marker alone, or valid text free of it.
inline void zcheckKept(int kind, const juce::String& text)
{
    if (text == ZPropertyTextRules::ZmarkerText())
        return;
    zcheck(!text.contains(ZPropertyTextRules::ZmarkerText()));
    if (kind == 1 || kind == 2)
        zcheck(ZPropertyTextRules::ZisValidNumberText(text, zminimum(kind), zmaximum(kind)));
}

#ifdef Z_FUZZ_GUI
struct ZReportChecker : ZPropertyInputBoxListener
{
    // The kind must match the box listened to, since it decides which var type counts as correct.
    explicit ZReportChecker(int boxKind) : kind(boxKind) {}
    void ZpropertyDataChangedHandler(int, juce::var& value) override
    {
        if (kind == 1)
            zcheck(value.isInt());
        else if (kind == 2)
            zcheck(value.isInt64() || value.isInt());
        else
            zcheck(value.isString() && !value.toString().contains(ZPropertyTextRules::ZmarkerText()));
        // Kind 1 needs no such test, because a var holding an int is already within the 32-bit
        // range.
        if (kind == 2)
            zcheck((juce::int64) value >= -c_wideLimit && (juce::int64) value <= c_wideLimit);
    }
    int kind;
};
#endif
} // namespace zfuzztext

inline void ZfuzzTextBoxesOne(const uint8_t* data, size_t size)
{
    using namespace zfuzztext;
    if (size < 1 || size > 4096)
        return;
    // For example, a first byte of 6 gives 6 % 4 = 2, the 64-bit box.
    const int kind = data[0] % 4;
    [[maybe_unused]] const auto valid = [kind](const juce::String& t)
    { return kind == 0 || kind == 3 || ZPropertyTextRules::ZisValidNumberText(t, zminimum(kind), zmaximum(kind)); };
#ifdef Z_FUZZ_GUI
    std::unique_ptr<ZBaseInputTextBox> box;
    if (kind == 0)
        box = std::make_unique<ZStringInputTextBox>();
    else if (kind == 1)
        box = std::make_unique<ZInt32InputTextBox>();
    else if (kind == 2)
        box = std::make_unique<ZInt64InputTextBox>();
    else
        box = std::make_unique<ZMultilineInputTextBox>();
    ZReportChecker checker(kind);
    box->ZaddListener(&checker);
    box->ZsetEnable(true);
    auto& editor = box->ZgetEditor();
    // The editor delivers its change notifications through the message loop, so without this short
    // run the checks would look at the state before the last event.
    const auto settle = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil(1); };
    // The two flags are set as opposites before the value, so the box already knows whether it
    // shows one value or a mixed one when ZsetValue runs.
    const auto show = [&](juce::int64 v, bool mixed)
    {
        box->multipleValue = mixed;
        box->sameValue = !mixed;
        if (auto* s = dynamic_cast<ZStringInputTextBox*>(box.get()))
            s->ZsetValue(juce::String(v));
        else if (auto* i32 = dynamic_cast<ZInt32InputTextBox*>(box.get()))
            i32->ZsetValue((int) v);
        else if (auto* i64 = dynamic_cast<ZInt64InputTextBox*>(box.get()))
            i64->ZsetValue(v);
    };
    for (size_t i = 1; i < size; ++i)
    {
        const uint8_t b = data[i];
        // The modulus leaves out the terminating NUL: 0x41 is 65, and 65 % 17 = 14 picks 'a'.
        if (b < 0xf0)
            editor.keyPressed(juce::KeyPress((int) c_alphabet[b % (sizeof(c_alphabet) - 1)], {},
                                             (juce::juce_wchar) c_alphabet[b % (sizeof(c_alphabet) - 1)]));
        else if (b == 0xf0)
            editor.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        else if (b == 0xf1)
            editor.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
        else if (b == 0xf2)
            editor.focusLost(juce::Component::focusChangedDirectly);
        else if (b == 0xf3)
            editor.moveCaretToTop(false);
        else if (b == 0xf4)
            editor.keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey));
        else if (b == 0xf5 && i + 4 < size)
        {
            // Four bytes, highest first: ff ff ff fe gives -2. The casts to uint32_t keep the
            // shift by 24 out of the sign bit of an int.
            const juce::int64 v = (juce::int32)((uint32_t) data[i + 1] << 24 | (uint32_t) data[i + 2] << 16 |
                                                (uint32_t) data[i + 3] << 8 | data[i + 4]);
            // Skips the four value bytes, which would otherwise be replayed as keystrokes.
            i += 4;
            show(v, false);
        }
        else if (b == 0xf6)
            show(0, true);
        else if (b == 0xf7)
            editor.selectAll();
        else if (b == 0xf8)
            editor.insertTextAtCaret(ZPropertyTextRules::ZmarkerText());
        settle();
        zcheckKept(kind, box->currentText);
    }
    // Ends with a commit, so text still being typed also reaches the listener.
    editor.focusLost(juce::Component::focusChangedDirectly);
    settle();
#else
    // The rules alone: a text with a caret, the typing step after every change.
    juce::String text, current, lastSet;
    int caret = 0;
    // The accepted text is updated before any put-back, so the typed text returns to the newest
    // accepted one. If "12a" is put back to "12", the caret lands at 2.
    const auto step = [&]
    {
        const auto r = ZPropertyTextRules::ZtypingStep(text, current, valid);
        current = r.current;
        if (r.putBack)
        {
            text = current;
            caret = text.length();
        }
        zcheckKept(kind, current);
    };
    // The marker alone commits nothing and leaves lastSet as it was. A number must also be
    // readable as an integer within range, not just acceptable while typing.
    const auto commit = [&]
    {
        step();
        if (text == ZPropertyTextRules::ZmarkerText())
            return;
        zcheck(!text.contains(ZPropertyTextRules::ZmarkerText()));
        if (kind == 1 || kind == 2)
        {
            juce::int64 v = 0;
            zcheck(ZPropertyTextRules::ZreadInteger(text, v));
            zcheck(v >= zminimum(kind) && v <= zmaximum(kind));
        }
        lastSet = text;
    };
    // Bytes without a branch, such as 0xf5 and 0xf7, change nothing here, and the bytes after 0xf5
    // are read as steps of their own.
    for (size_t i = 1; i < size; ++i)
    {
        const uint8_t b = data[i];
        // Keeps the caret a valid substring index, whatever the previous step did to the text.
        caret = juce::jlimit(0, text.length(), caret);
        if (b < 0xf0)
        {
            text = text.substring(0, caret) + juce::String::charToString(c_alphabet[b % (sizeof(c_alphabet) - 1)]) +
                   text.substring(caret);
            ++caret;
            step();
        }
        else if (b == 0xf0 || b == 0xf2)
            commit();
        else if (b == 0xf1)
        {
            // Escape returns to the last committed or shown text, which then passes the typing
            // step like any other change.
            text = lastSet;
            caret = text.length();
            step();
        }
        else if (b == 0xf3)
            caret = 0;
        else if (b == 0xf4 && caret > 0)
        {
            text = text.substring(0, caret - 1) + text.substring(caret);
            --caret;
            step();
        }
        else if (b == 0xf6)
        {
            // All three strings change together, so no typing step is needed and a later Escape
            // brings the marker back.
            text = current = lastSet = ZPropertyTextRules::ZmarkerText();
            caret = text.length();
        }
        else if (b == 0xf8)
        {
            text = text.substring(0, caret) + ZPropertyTextRules::ZmarkerText() + text.substring(caret);
            caret += 4;
            step();
        }
    }
    commit();
#endif
}
