#pragma once
// Elements of classes this program does not build yet are kept as read and written back
// unchanged, so opening and saving a file loses nothing.
#include <juce_core/juce_core.h>

// Writes the element as "\n<TAG" with its attributes through the one attribute writer, ">",
// its child elements the same way, and "\n</TAG>" (these elements hold no text). False when a
// write failed.
bool ZwriteKeptXMLElement(juce::OutputStream* stream, const juce::XmlElement& element);
